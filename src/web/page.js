// The page's start, once the page is read: reads the quiz's data and the module the page carries,
// loads the module once and hands the view its game and the markup to take over. ZorviGame, the
// module's loader, comes first in the same module script.
import {PlayedGame} from './game.js';
import {openPlatform} from './platform.js';
import {Progress, base64Bytes, pageAddress} from './progress.js';
import {QuizView} from './view.js';

async function openQuiz() {
  // The module travels in the page, handed to the loader so that it fetches nothing. The browser
  // compiles it on other threads while the quiz's data is read, the storage and the platform opened.
  const wasmBinary = base64Bytes(document.getElementById('zorvi-game-binary').textContent);
  const loading = ZorviGame({wasmBinary});
  const quiz = JSON.parse(document.getElementById('zorvi-quiz').textContent);
  quiz.content = base64Bytes(quiz.content);
  quiz.codes = base64Bytes(quiz.codes);
  quiz.answerLists = base64Bytes(quiz.answerLists);
  const progress = new Progress(window, pageAddress(location));
  const kept = progress.load();
  // Only a page of a SCORM package looks for a learning platform.
  const platform = quiz.platform ? openPlatform(window, quiz) : null;
  const module = await loading;
  const newGame = () => new PlayedGame(module, quiz);
  const view = new QuizView(quiz, document.getElementById('zorvi'),
                            {game: newGame(), progress, newGame, platform});
  view.adopt();
  view.start(kept);
  if (platform) {
    platform.tellFailuresWith((text) => view.tell(text));
    window.addEventListener('pagehide', () => platform.finish(view.game));
  }
  document.body.dataset.ready = 'true';
}

openQuiz();
