#include "authoring/html/html_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "authoring/files/file_bytes.h"
#include "authoring/cli/tool_platform.h"
#include "authoring/html/base64.h"
#include "authoring/html/midi_length.h"
#include "authoring/html/page_media.h"
#include "authoring/html/page_quiz.h"
#include "authoring/html/sha256.h"
#include "test_support.h"

namespace zorvi {
namespace {

std::string hexDigest(std::string_view text) {
  const std::array<uint8_t, 32> digest = sha256(text);
  return hexOf(Bytes(digest.begin(), digest.end()));
}

// Runs a python3 program on `arguments` and gives what it printed.
std::string python(const std::string& program, const std::vector<std::string>& arguments) {
  std::string command = "/usr/bin/python3 -c '" + program + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t count = 0;
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

// FIPS 180-4's examples, and lengths around the 55/56/64-byte block edges.
TEST(PageSha256, GivesTheKnownDigests) {
  const struct {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
  };
  for (const auto& sample : cases) EXPECT_EQ(hexDigest(sample.text), sample.digest) << sample.text.size();
}

TEST(PageBase64, EncodesRfc4648sExamplesAndEveryByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "+/+/"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(base64Encode(Bytes(bytes.begin(), bytes.end())), text) << bytes;

  Bytes every;
  for (int byte = 0; byte < 256; ++byte) every.push_back(static_cast<uint8_t>(byte));
  const std::string folder = makeTestFolder("base64");
  ASSERT_TRUE(writeFileBytes(folder + "/every", every));
  EXPECT_EQ(base64Encode(every) + "\n",
            python("import base64,sys; print(base64.b64encode(open(sys.argv[1], \"rb\").read()).decode())",
                   {folder + "/every"}));
}

// The fake converters: what they were asked, and a file where they were told to write one.
std::vector<std::vector<std::string>> runs;

int missingTool(const std::vector<std::string>& arguments) {
  runs.push_back(arguments);
  return kNotInstalled;
}

// ffmpeg's output is its last argument, FluidSynth's follows -F, ffprobe's -o.
int convertingTool(const std::vector<std::string>& arguments) {
  runs.push_back(arguments);
  std::string output = arguments.back();
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "-F" || arguments[i] == "-o") output = arguments[i + 1];
  }
  return writeFileBytes(output, Bytes{'c', 'o', 'n', 'v', 'e', 'r', 't', 'e', 'd'}) ? 0 : 1;
}

struct WrittenPage {
  std::string html;
  Diagnostics diagnostics;
  std::string folder;
};

// A quiz description with `questions` appended and the example files it names beside it.
WrittenPage writePage(const std::string& settings, const std::string& questions, RunTool run,
                      const std::vector<std::string>& exampleFiles = {}) {
  WrittenPage written;
  written.folder = makeTestFolder("page");
  for (const std::string& file : exampleFiles) {
    std::filesystem::copy_file(std::string(ZORVI_EXAMPLES) + "/" + file,
                               written.folder + "/" + std::filesystem::path(file).filename().string());
  }
  const std::string path = writeTextFile(written.folder, "quiz.toml", settings + "\n" + questions);
  const QuizDescription description = loadQuizDescription(path, written.diagnostics);
  if (written.diagnostics.hasErrors()) return written;
  PageQuiz page;
  runs.clear();
  makePageQuiz(description, "quiz", run, page, written.diagnostics);
  if (!written.diagnostics.hasErrors()) {
    written.html = wholePage(htmlPage(page, builtInWebAssets()), page);
  }
  return written;
}

const char kListQuiz[] = "title = \"Essai\"\nlayout = \"list\"\n";
const char kQuestion[] = "[[question]]\nprompt = \"France\"\nanswer = \"Paris\"\n";

// Every run of `text` between `open` and `close`.
std::vector<std::string> between(const std::string& text, const std::string& open, const std::string& close) {
  std::vector<std::string> found;
  for (size_t start = text.find(open); start != std::string::npos; start = text.find(open, start)) {
    start += open.size();
    const size_t end = text.find(close, start);
    if (end == std::string::npos) break;
    found.push_back(text.substr(start, end - start));
    start = end;
  }
  return found;
}

// The 'sha256-…' sources the policy names after `directive`.
std::vector<std::string> policyHashes(const std::string& html, const std::string& directive) {
  const std::vector<std::string> policies = between(html, "http-equiv=\"Content-Security-Policy\" content=\"", "\"");
  EXPECT_EQ(policies.size(), 1U);
  if (policies.empty()) return {};
  const std::vector<std::string> sources = between(policies[0], directive + " ", ";");
  EXPECT_EQ(sources.size(), 1U) << directive;
  std::vector<std::string> hashes;
  const std::regex hash("'sha256-([A-Za-z0-9+/=]+)'");
  for (std::sregex_iterator at(sources[0].begin(), sources[0].end(), hash), end; at != end; ++at) {
    hashes.push_back((*at)[1]);
  }
  return hashes;
}

// Hashed again by Python's hashlib from the page's own bytes: the policy lets exactly the
// page's scripts and style run, and no change to them goes unnoticed.
TEST(HtmlPage, ThePolicyNamesTheHashesOfTheScriptsAndTheStyleInThePage) {
  const WrittenPage page = writePage(kListQuiz, kQuestion, missingTool);
  ASSERT_FALSE(page.diagnostics.hasErrors()) << formatDiagnostics(page.diagnostics);
  std::vector<std::string> pieces = between(page.html, "<script type=\"module\">", "</script>");
  const std::vector<std::string> styles = between(page.html, "<style>", "</style>");
  ASSERT_EQ(pieces.size(), 1U);
  // One module script: the page's modules inside it import nothing from outside, and carry no
  // line of comment.
  EXPECT_EQ(pieces[0].find("\nimport "), std::string::npos);
  EXPECT_EQ(pieces[0].find("// The page's start"), std::string::npos);
  EXPECT_EQ(pieces[0].find("// The page's view of a Zorvi quiz"), std::string::npos);
  EXPECT_NE(pieces[0].find("async function openQuiz() {"), std::string::npos);
  ASSERT_EQ(styles.size(), 1U);
  pieces.push_back(styles[0]);
  std::vector<std::string> files;
  for (size_t i = 0; i < pieces.size(); ++i) {
    files.push_back(page.folder + "/piece" + std::to_string(i));
    ASSERT_TRUE(writeFileBytes(files.back(), Bytes(pieces[i].begin(), pieces[i].end())));
  }
  const std::string hashes = python(
      "import base64,hashlib,sys\n"
      "for name in sys.argv[1:]: print(base64.b64encode(hashlib.sha256(open(name, \"rb\").read()).digest()).decode())",
      files);
  std::vector<std::string> expected = policyHashes(page.html, "script-src");
  for (const std::string& style : policyHashes(page.html, "style-src")) expected.push_back(style);
  std::string named;
  for (const std::string& hash : expected) named += hash + "\n";
  EXPECT_EQ(hashes, named);
  EXPECT_NE(page.html.find("connect-src 'none'"), std::string::npos);
  EXPECT_NE(page.html.find("default-src 'none'"), std::string::npos);
}

// Read back by Python's own HTML parser: the author's texts are text in the title, the cards'
// markup and their fields' names, and the page has its three scripts and no element of the
// author's.
TEST(HtmlPage, AuthorTextsStayTextInTheTitleTheMarkupAndTheQuizScript) {
  const std::string hostile = "</script><script>alert(1)</script> & <b>co</b>";
  const WrittenPage page = writePage("title = \"" + hostile + "\"\nlayout = \"list\"\n",
                                     "[[question]]\nprompt = \"" + hostile + "\"\nanswer = \"Paris\"\n", missingTool);
  ASSERT_FALSE(page.diagnostics.hasErrors()) << formatDiagnostics(page.diagnostics);
  EXPECT_EQ(page.html.find("<script>alert"), std::string::npos);
  const std::string path = page.folder + "/page.html";
  ASSERT_TRUE(writeFileBytes(path, Bytes(page.html.begin(), page.html.end())));
  EXPECT_EQ(python("import html.parser,sys\n"
                   "class Page(html.parser.HTMLParser):\n"
                   "  def __init__(self):\n"
                   "    super().__init__(); self.open = None; self.texts = {}; self.tags = []; self.label = None\n"
                   "  def handle_starttag(self, tag, attributes):\n"
                   "    a = dict(attributes); self.tags.append(tag)\n"
                   "    self.open = a.get(\"id\") or tag\n"
                   "    if a.get(\"id\") == \"field-1\": self.label = a[\"aria-label\"]\n"
                   "  def handle_data(self, data):\n"
                   "    if self.open in (\"title\", \"h1\", \"prompt-1\"): self.texts[self.open] = data\n"
                   "  def handle_endtag(self, tag): self.open = None\n"
                   "p = Page(); p.feed(open(sys.argv[1], encoding=\"utf-8\").read())\n"
                   "for name in (\"title\", \"h1\", \"prompt-1\"): print(p.texts[name])\n"
                   "print(p.label); print(p.tags.count(\"script\"), p.tags.count(\"b\"))",
                   {path}),
            hostile + "\n" + hostile + "\n" + hostile + "\nQuestion 1 : " + hostile + "\n3 0\n");

  // The quiz's data holds no markup: none of the author's texts is in it.
  const std::vector<std::string> quiz =
      between(page.html, "<script type=\"application/json\" id=\"zorvi-quiz\">", "</script>");
  ASSERT_EQ(quiz.size(), 1U);
  EXPECT_EQ(quiz[0].find('<'), std::string::npos);
  EXPECT_EQ(quiz[0].find("alert"), std::string::npos);
}

// Every character beyond ASCII is a reference or an escape, which the browser reads as the same
// text: a page of ASCII alone is decoded on the browser's fast path.
TEST(HtmlPage, IsWrittenInAsciiAlone) {
  for (const char* layout : {"list", "pictures"}) {
    const WrittenPage page =
        writePage(std::string("title = \"Géographie — l'Europe\"\nauthor = \"Zoé\"\nexplanation = \"À vous « ici »\"\n"
                              "footer = \"Fait à Besançon\"\nanswers = 2\ncaptions = [\"Pays\", \"Capitale ou ville\"]\n"
                              "layout = \"") + layout + "\"\n",
                  "[[question]]\nprompt = \"Élan\"\nanswer = \"Paris\"\nanswer2 = \"Orléans\"\nreward = \"Très bien\"\n",
                  missingTool);
    ASSERT_FALSE(page.diagnostics.hasErrors()) << formatDiagnostics(page.diagnostics);
    const auto beyond = std::find_if(page.html.begin(), page.html.end(), [](char c) { return (c & 0x80) != 0; });
    EXPECT_EQ(beyond, page.html.end()) << layout << ": " << page.html.substr(beyond - page.html.begin() - 40, 80);
    EXPECT_NE(page.html.find("<title>G&#xE9;ographie &#x2014; l'Europe</title>"), std::string::npos) << layout;
  }
}

// A converter that is not installed stops the page with the card, the file and the package.
TEST(HtmlPage, AMissingConverterNamesTheCardAndThePackageToInstall) {
  const std::string folder = makeTestFolder("soundfont");
  ASSERT_EQ(setenv("ZORVI_SOUNDFONT", writeTextFile(folder, "font.sf2", "font").c_str(), 1), 0);
  const struct {
    const char* layout;
    const char* file;
    const char* package;
  } cases[] = {
      {"audio", "chansons/frere-jacques.mid", "apt-get install fluidsynth"},
      {"video", "mouvements/droite.avi", "apt-get install ffmpeg"},
  };
  for (const auto& sample : cases) {
    const std::string name = std::filesystem::path(sample.file).filename().string();
    const std::string questions = std::string(kQuestion) + "[[question]]\nanswer = \"b\"\nmedia = \"" + name + "\"\n";
    const WrittenPage page =
        writePage(std::string("title = \"Essai\"\nlayout = \"") + sample.layout + "\"\n", questions, missingTool,
                  {sample.file});
    const std::string errors = formatDiagnostics(page.diagnostics);
    EXPECT_TRUE(page.html.empty());
    EXPECT_NE(errors.find("question 2: media " + name), std::string::npos) << errors;
    EXPECT_NE(errors.find(sample.package), std::string::npos) << errors;
  }
  unsetenv("ZORVI_SOUNDFONT");
}

// A sound font named by ZORVI_SOUNDFONT that is not there is said to be missing as named, not as
// a package to install; none is looked for before a MIDI song needs it.
TEST(HtmlPage, AMissingSoundFontIsNamedAsTheSettingNamesIt) {
  const Bytes midi = [] {
    Bytes bytes;
    EXPECT_TRUE(readFileBytes(std::string(ZORVI_EXAMPLES) + "/chansons/frere-jacques.mid", bytes));
    return bytes;
  }();
  const std::string missing = makeTestFolder("no-soundfont") + "/none.sf2";
  ASSERT_EQ(setenv("ZORVI_SOUNDFONT", missing.c_str(), 1), 0);
  PageMedia media;
  std::string error;
  runs.clear();
  EXPECT_FALSE(mediaForPage(midi, false, convertingTool, media, error));
  EXPECT_EQ(error, "the sound font that ZORVI_SOUNDFONT names, " + missing + ", is not there");
  EXPECT_TRUE(runs.empty());
  std::string why;
  EXPECT_FALSE(canConvertForPage(midi, convertingTool, why));
  EXPECT_EQ(why, error);
  unsetenv("ZORVI_SOUNDFONT");
}

// As in the Windows player, a card of the audio layout plays only the sound of a video.
TEST(HtmlPage, AVideoInTheAudioLayoutBecomesItsSoundOnly) {
  const Bytes avi = [] {
    Bytes bytes;
    EXPECT_TRUE(readFileBytes(std::string(ZORVI_EXAMPLES) + "/mouvements/droite.avi", bytes));
    return bytes;
  }();
  const struct {
    bool videoLayout;
    const char* mime;
    const char* output;
  } cases[] = {{false, "audio/mpeg", ".mp3"}, {true, "video/mp4", ".mp4"}};
  for (const auto& sample : cases) {
    PageMedia media;
    std::string error;
    runs.clear();
    ASSERT_TRUE(mediaForPage(avi, sample.videoLayout, convertingTool, media, error)) << error;
    EXPECT_EQ(media.mime, sample.mime);
    EXPECT_EQ(media.video, sample.videoLayout);
    EXPECT_EQ(media.bytes, (Bytes{'c', 'o', 'n', 'v', 'e', 'r', 't', 'e', 'd'}));
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0].front(), "ffprobe");  // first what it is, then the conversion
    EXPECT_EQ(runs[1].front(), "ffmpeg");
    EXPECT_EQ(std::filesystem::path(runs[1].back()).extension(), sample.output);
    const bool dropsPicture = std::find(runs[1].begin(), runs[1].end(), "-vn") != runs[1].end();
    EXPECT_EQ(dropsPicture, !sample.videoLayout);
  }

  // And so in the page: the card's media is a sound.
  const WrittenPage page = writePage("title = \"Essai\"\nlayout = \"audio\"\n",
                                     "[[question]]\nanswer = \"droite\"\nmedia = \"droite.avi\"\n", convertingTool,
                                     {"mouvements/droite.avi"});
  ASSERT_FALSE(page.diagnostics.hasErrors()) << formatDiagnostics(page.diagnostics);
  EXPECT_NE(page.html.find("<div class=\"media-box audio\"><audio preload=\"metadata\" aria-label=\"Carte 1\" "
                           "src=\"data:audio/mpeg;base64,Y29udmVydGVk\"></audio></div>"),
            std::string::npos);
}

// A MIDI song of a few bytes that plays for hours: one note, then 2^28 ticks before its end.
Bytes endlessMidi() {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,               // one track, 96 ticks a beat
          'M', 'T', 'r', 'k', 0, 0, 0, 15,
          0x00, 0x90, 60, 100,                                           // a note on
          0xFF, 0xFF, 0xFF, 0x7F, 0x80, 60, 0,                           // off, 2^28 - 1 ticks later
          0x00, 0xFF, 0x2F, 0x00,  0x00};                               // the end of the track
}

// An AVI whose headers declare `frames` frames of width × height, and which holds `chunks` empty
// ones: the gaps that kept ffmpeg busy for hours.
Bytes gapAvi(uint32_t width, uint32_t height, uint32_t frames, int chunks) {
  const auto le32 = [](Bytes& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
  };
  const auto chunk = [&](const char* fourcc, const Bytes& data) {
    Bytes out(fourcc, fourcc + 4);
    le32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
  };
  const auto list = [&](const char* kind, const Bytes& data) {
    Bytes body(kind, kind + 4);
    body.insert(body.end(), data.begin(), data.end());
    return chunk("LIST", body);
  };
  Bytes avih;
  for (uint32_t value : {40000u, 0u, 0u, 0x10u, frames, 0u, 1u, 0u, width, height, 0u, 0u, 0u, 0u}) le32(avih, value);
  Bytes strh{'v', 'i', 'd', 's', 'M', 'J', 'P', 'G'};
  for (uint32_t value : {0u, 0u, 0u, 1u, 25u, 0u, frames, 0u, 0xFFFFFFFFu, 0u, 0u, 0u, (height << 16 | width)}) {
    le32(strh, value);
  }
  Bytes strf;
  for (uint32_t value : {40u, width, height, 0x00180001u, 0x47504A4Du, width * height * 3, 0u, 0u, 0u, 0u}) {
    le32(strf, value);
  }
  Bytes movie;
  for (int i = 0; i < chunks; ++i) {
    const Bytes empty = chunk("00dc", {});
    movie.insert(movie.end(), empty.begin(), empty.end());
  }
  Bytes body{'A', 'V', 'I', ' '};
  Bytes headers = chunk("avih", avih);
  const Bytes stream = list("strl", [&] {
    Bytes both = chunk("strh", strh);
    const Bytes format = chunk("strf", strf);
    both.insert(both.end(), format.begin(), format.end());
    return both;
  }());
  headers.insert(headers.end(), stream.begin(), stream.end());
  for (const Bytes& part : {list("hdrl", headers), list("movi", movie)}) body.insert(body.end(), part.begin(), part.end());
  return chunk("RIFF", body);
}

// What a card cannot need is refused before any converter runs on it: a MIDI song of hours is
// measured by zorvi itself, a video by ffprobe (the real one here) before ffmpeg.
TEST(HtmlPage, RefusesMediaACardCannotNeedBeforeConvertingIt) {
  const std::string folder = makeTestFolder("bounded-media");
  ASSERT_EQ(setenv("ZORVI_SOUNDFONT", writeTextFile(folder, "font.sf2", "font").c_str(), 1), 0);
  PageMedia media;
  std::string error;
  runs.clear();
  EXPECT_FALSE(mediaForPage(endlessMidi(), false, convertingTool, media, error));
  EXPECT_EQ(error, "it plays for 23302 minutes: a card's sound or video may last 10 minutes at most; cut it first");
  std::string why;  // and zorvi check says so beforehand
  EXPECT_FALSE(canConvertForPage(endlessMidi(), convertingTool, why));
  EXPECT_EQ(why, error);
  EXPECT_TRUE(runs.empty());
  unsetenv("ZORVI_SOUNDFONT");

  Bytes song;
  ASSERT_TRUE(readFileBytes(std::string(ZORVI_EXAMPLES) + "/chansons/frere-jacques.mid", song));
  const std::optional<double> seconds = midiSeconds(song);
  ASSERT_TRUE(seconds.has_value());
  EXPECT_GT(*seconds, 5);
  EXPECT_LT(*seconds, 120);
  EXPECT_FALSE(midiSeconds(Bytes(song.begin(), song.begin() + 30)).has_value());

  struct Case {
    Bytes avi;
    std::string error;
  };
  const Case cases[] = {
      {gapAvi(3840, 2160, 10'000'000, 1000),
       "it plays for 6667 minutes: a card's sound or video may last 10 minutes at most; cut it first"},
      {gapAvi(8192, 8192, 25, 25),
       "its pictures are 8192 x 8192 pixels: zorvi converts videos of 4096 x 4096 pixels at most; make it smaller "
       "first"},
  };
  const RunTool probeOnly = [](const std::vector<std::string>& arguments) {
    runs.push_back(arguments);
    return arguments.front() == "ffprobe" ? runTool(arguments) : 1;
  };
  for (const Case& sample : cases) {
    runs.clear();
    EXPECT_FALSE(mediaForPage(sample.avi, true, probeOnly, media, error));
    EXPECT_EQ(error, sample.error);
    ASSERT_EQ(runs.size(), 1U);
    EXPECT_EQ(runs[0].front(), "ffprobe");
  }
}

}  // namespace
}  // namespace zorvi
