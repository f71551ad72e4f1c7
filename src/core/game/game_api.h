/* The game as a C API, for the WebAssembly build that the browser page drives. Plain data in
   and out: typed texts in UTF-8, changes and state as JSON (game_json.h), the answers file as
   code page 1252 bytes. Every returned pointer stays valid until the next call on that game. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZorviGame ZorviGame;

/* A game of the quiz in the decoded "PATCH" 104 and 105 streams (the content format's bytes,
   after LZW and unscrambling), and 106, the answer lists (null, 0 for a quiz without them). Never
   null. */
ZorviGame* zorvi_game_new(const uint8_t* quizContent, size_t quizContentSize, const uint8_t* codeList,
                          size_t codeListSize, const uint8_t* answerLists, size_t answerListsSize);
void zorvi_game_free(ZorviGame* game);

/* The picture rows' heights and the content's height, which "Cacher" moves by. Before start. */
void zorvi_game_set_row_height(ZorviGame* game, int row, int height);
void zorvi_game_set_content_height(ZorviGame* game, int height);

/* Makes the fields from an answers file (null, 0: none) and judges them: JSON of the changes. */
const char* zorvi_game_start(ZorviGame* game, const uint8_t* answersFile, size_t size);
/* Why a file cannot be this quiz's answers file, as a French sentence in UTF-8, before it
   replaces anything; "" when it can. */
const char* zorvi_game_answers_file_refusal(ZorviGame* game, const uint8_t* answersFile, size_t size);
/* The text typed into field f, in UTF-8, as the Windows field would hold it; judged at once. */
const char* zorvi_game_type(ZorviGame* game, int field, const char* utf8);
/* Typed into field f, not yet judged (the field keeps the focus): saved as it stands. */
void zorvi_game_edit(ZorviGame* game, int field, const char* utf8);
/* Field f judged with the text it holds: Enter, or the field left. */
const char* zorvi_game_judge(ZorviGame* game, int field);
/* F1 in field f, which holds `utf8`: the text goes into every field not yet right where it is
   right, and nowhere else (QuizGame::tryTextInUnsolvedFields). */
const char* zorvi_game_try_in_unsolved(ZorviGame* game, int field, const char* utf8);
/* "Cacher" checked (1) or not (0). */
const char* zorvi_game_set_hide_solved(ZorviGame* game, int checked);
/* JSON of the whole state, for building the view. */
const char* zorvi_game_state(ZorviGame* game);
/* JSON of the size a card picture of this natural size is drawn at. */
const char* zorvi_game_fitted_picture(ZorviGame* game, int width, int height);

/* The progress a learning platform keeps: the answers file compacted, in UTF-8. */
const char* zorvi_game_progress(ZorviGame* game);
/* Makes the fields from such a progress (UTF-8) as from an answers file: JSON of the changes. */
const char* zorvi_game_start_progress(ZorviGame* game, const char* utf8);

/* The answers file as the player saves it; its size in bytes follows from
   zorvi_game_answers_file_size. */
const uint8_t* zorvi_game_answers_file(ZorviGame* game);
size_t zorvi_game_answers_file_size(ZorviGame* game);

#ifdef __cplusplus
}
#endif
