// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <csignal>

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/CaseName.h"

namespace {

// Runs the snapshot program as a child process and checks what a caller can see of it: exit
// status, standard output, standard error and the files it leaves. Runs go through runProgram,
// directly or by way of runTool and runScript, and come back as a ToolRun; the test that must talk
// to a batch while it runs drives its own QProcess. parseLine reads an output line back as JSON,
// and expectSamePicture compares two files by their pixels. The parameterized suites take their
// rows from a struct declared just before them, and tests that need files make a temporary
// directory of their own.
const QString kTool = QStringLiteral(ZARVENTO_SNAPSHOT_PATH);
// In the order in which the tool takes its inputs, on the command line and in the fields of a
// batch line. The same names are the keys under "controls", so entry i names the edit that must
// show input i. The printed line has another order: there AngoloB comes before IntensitaB.
const std::array<QString, 4> kInputNames = {"IntensitaA", "AngoloA", "IntensitaB", "AngoloB"};

// The status is the exit code, or -1 when the child did not exit normally. For a run through
// runScript it is the shell's status, so a tool ended by a signal shows there as 128 plus the
// signal's number.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Hands over the whole input, then waits for the end and returns what was collected. This suits
// programs that need no answer before their next input; the environment replaces the child's own
// and leaves the test process as it was.
ToolRun runProgram(
    const QString& program, const QStringList& arguments, const std::string& input = "",
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  process.write(input.data(), static_cast<qint64>(input.size()));
  // Takes effect once the pending input is written, and gives the child its end of file. Without
  // it a batch would go on waiting for another line until the wait below ran out.
  process.closeWriteChannel();
  // At most two minutes, in milliseconds. While it waits, Qt goes on feeding the input and
  // collecting both outputs, so an input larger than a pipe holds, such as the field of a
  // megabyte, does not block the two processes on each other.
  process.waitForFinished(120000);
  // An exit code lies between 0 and 255, so -1 cannot be confused with one and fails the checks
  // for 0, 1 or 2 alike.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

// The child gets the environment of the test process, display settings included. Tests whose
// result hangs on the environment call runProgram with one of their own.
ToolRun runTool(const QStringList& arguments, const std::string& input = "") {
  return runProgram(kTool, arguments, input);
}

// Runs a shell script with the tool as $1 and `directory` as $2.
ToolRun runScript(const std::string& script, const QString& directory,
                  const std::string& input = "") {
  // After -c and the script, the shell takes the next argument as $0. The plain "sh" fills that
  // place, so that the tool becomes $1 and the directory $2. Scripts quote both, as either path
  // may hold spaces.
  return runProgram("/bin/sh", {"-c", QString::fromStdString(script), "sh", kTool, directory},
                    input);
}

// The environment without a display, so that nothing can reach one.
QProcessEnvironment withoutDisplay() {
  // A copy: removing the variables here changes the child's environment alone. Both are removed
  // because Qt can reach a display through X11 or through Wayland.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  return environment;
}

// Splits at line feeds and leaves them out. Text after the last line feed is dropped, so an
// unfinished line is not counted: "a\nb" gives just "a", "\n" gives one empty line and an empty
// text gives none.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1)
    out.push_back(text.substr(start, end - start));
  return out;
}

// One output line read back with Qt's JSON parser: exactly "controls", an object of texts, and
// "errors", an array of texts.
QJsonObject parseLine(const std::string& line) {
  // A line feed at the end is white space to JSON, so a whole output of one line can be passed as
  // it is. The checks are EXPECT, not ASSERT, because ASSERT needs a function returning void;
  // after a parse error the function goes on with an empty object, which then fails the check of
  // the keys.
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError)
      << qPrintable(error.errorString()) << ": " << line;
  QJsonObject object = document.object();
  // QJsonObject gives its keys sorted, so this finds a missing or an additional key but says
  // nothing of their order in the line. The comparison with kDefaultLine covers the order.
  EXPECT_EQ(object.keys(), (QStringList{"controls", "errors"})) << line;
  for (const QJsonValue text : object["controls"].toObject()) EXPECT_TRUE(text.isString()) << line;
  for (const QJsonValue text : object["errors"].toArray()) EXPECT_TRUE(text.isString()) << line;
  return object;
}

// One common format, without alpha, so that two files with the same colours compare equal however
// each was encoded. A file that is missing or cannot be read gives a null image.
QImage picture(const QString& path) {
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The first path is the picture under test, the second the one it must match. Sizes are compared
// along with the pixels.
void expectSamePicture(const QString& actual, const QString& expected) {
  const QImage want = picture(expected);
  // Two null images are equal, so without this check two missing files would pass. A missing
  // actual picture needs no check of its own, since it differs from a picture that is there. The
  // ASSERT leaves this helper only; the calling test goes on.
  ASSERT_FALSE(want.isNull()) << qPrintable(expected);
  EXPECT_TRUE(picture(actual) == want)
      << qPrintable(actual) << " does not show what " << qPrintable(expected) << " shows";
}

// The pieces join into one line, and the last one adds the line feed. The raw strings need the
// delimiter j because the text itself holds a parenthesis followed by a quote, as in "Vettore
// (a+b)", which would end a plain raw string. The numbers can be checked by hand: the scalar
// product is 120 * 80 * cos(60 - 20 degrees) = 7354.03, and the sum, 188 at 35 degrees, has the
// components 154.0 and 107.8, shown as 154 and 107.
const std::string kDefaultLine =
    R"j({"controls": {"GroupA": "Vettore a", "Label1": "Intensità", "Label2": "Angolo", "IntensitaA": "120", )j"
    R"j("AngoloA": "20", "GroupB": "Vettore b", "Label4": "Angolo", "Label5": "Intensità", "AngoloB": "60", )j"
    R"j("IntensitaB": "80", "GroupSum": "Vettore (a+b)", "Label3": "Angolo", "Label6": "Intensità", )j"
    R"j("AngoloS": "35", "IntensitaS": "188", "GroupDiff": "Vettore (a-b)", "Label7": "Angolo", )j"
    R"j("Label8": "Intensità", "AngoloD": "339", "IntensitaD": "78", "GroupAnteprima": "Grafico", )j"
    R"j("Label12": "V2y = 69", "Label9": "V1x = 112", "Label10": "V1y = 41", "Label11": "V2x = 39", )j"
    R"j("Label13": "Vsx = 154", "Label14": "Vsy = 107", "Label15": "Vdx = 72", "Label16": "Vdy = -27", )j"
    R"j("Label17": "a Scalar b =    7354.03"}, "errors": []})j"
    "\n";

TEST(SnapshotToolTest, DefaultsGiveTheDefaultExample) {
  const ToolRun run = runTool({"120", "20", "80", "60"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kDefaultLine);
  EXPECT_EQ(run.err, "");
  // The comparison of bytes above is repeated through a parser: the accented letter must decode as
  // UTF-8, and the run of spaces before the number must survive.
  const QJsonObject controls = parseLine(run.out)["controls"].toObject();
  EXPECT_EQ(controls["Label1"].toString(), QStringLiteral("Intensità"));
  EXPECT_EQ(controls["Label17"].toString(), QStringLiteral("a Scalar b =    7354.03"));
}

TEST(SnapshotToolTest, BatchGivesOneLinePerCaseInOrder) {
  const ToolRun run = runTool({"--batch"},
                              "120\t20\t80\t60\n"
                              "120\t20\t\t60\n"     // empty field: b is not read, results stay
                              "120\tabc\t80\t60\n"  // invalid: the cycle stops, the error is kept
                              "$78\t0x14\tX50\t$3C\r\n"  // hexadecimal, with a CR line end
                              "\"q\\\t-30\t0\t-\n");     // a text that JSON must escape
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> out = lines(run.out);
  // One line for each case, the invalid ones included: bad numbers are reported inside the line
  // and do not end the batch.
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0] + "\n", kDefaultLine);
  // The empty text is shown as it was given. It is not an invalid number, so "errors" stays empty,
  // and the scalar product still reads 7354.03 although b has no intensity.
  EXPECT_NE(out[1].find(R"j("IntensitaB": "", )j"), std::string::npos);
  EXPECT_NE(out[1].find(R"j("Label17": "a Scalar b =    7354.03"}, "errors": []})j"),
            std::string::npos);
  EXPECT_NE(out[2].find(R"j("AngoloA": "abc")j"), std::string::npos);
  // Each later input runs the cycle again, which stops at the same text again.
  const std::string abc = R"j("'abc' is not a valid integer value.")j";
  EXPECT_NE(out[2].find(R"j("errors": [)j" + abc + ", " + abc + ", " + abc + "]}"),
            std::string::npos);
  // Hexadecimal inputs give the default example's numbers.
  EXPECT_NE(out[3].find(R"j("IntensitaA": "$78")j"), std::string::npos);
  // $78 is 120, 0x14 is 20, X50 is 80 and $3C is 60. The carriage return must not reach the last
  // field, or that field would no longer be a number and an error would be listed.
  EXPECT_NE(out[3].find(R"j("Label17": "a Scalar b =    7354.03"}, "errors": []})j"),
            std::string::npos);
  EXPECT_NE(out[4].find(R"j("IntensitaA": "\"q\\")j"), std::string::npos);
  // The bad text is the first of the four inputs here, so the cycle fails once for it and once for
  // each of the three after it: four errors, against three where the second input was bad.
  const std::string quoted = R"j("'\"q\\' is not a valid integer value.")j";
  EXPECT_NE(out[4].find(R"j("errors": [)j" + quoted + ", " + quoted + ", " + quoted + ", " +
                        quoted + "]}"),
            std::string::npos);
}

TEST(SnapshotToolTest, BatchAnswersEachLineBeforeTheNextArrives) {
  // runProgram closes the input before it reads an answer, so it could not tell a tool that
  // answers at once from one that waits for the end of its input. Here the process is driven by
  // hand.
  QProcess process;
  process.start(kTool, {"--batch"});
  ASSERT_TRUE(process.waitForStarted());
  for (const char* line : {"120\t20\t80\t60\n", "1\t2\t3\t4\n"}) {
    process.write(line);
    // Standard input stays open: the answer cannot wait for its end.
    while (!process.canReadLine()) ASSERT_TRUE(process.waitForReadyRead(60000)) << line;
    // The wait above ends only with a complete line in the buffer, so readLine returns a whole
    // answer. Both inputs are valid numbers and must give no error.
    EXPECT_TRUE(parseLine(process.readLine().toStdString())["errors"].toArray().isEmpty());
  }
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0);
  // Both answers were taken in the loop. Anything left now would be output that belongs to no
  // input line.
  EXPECT_EQ(process.readAll(), QByteArray());
}

TEST(SnapshotToolTest, PicturesAreWrittenPixelForPixel) {
  QTemporaryDir dir;
  const QString plot = dir.filePath("plot.png");
  const QString window = dir.filePath("window.png");
  ASSERT_EQ(runTool({"--plot", plot, "--window", window, "120", "20", "80", "60"}).status, 0);
  const QImage image(plot);
  ASSERT_EQ(image.width(), 489);
  ASSERT_EQ(image.height(), 313);
  // The tips follow from the labels of the default example, counted from (244, 156), the middle of
  // the 489 x 313 plot, with y growing downwards. For a, 244 + 112 = 356 and 156 - 41 = 115; for
  // the sum, 244 + 154 = 398 and 156 - 107 = 49; for the difference, 244 + 72 = 316 and 156 + 27 =
  // 183; for b, 244 + 39 = 283 and 156 - 69 = 87. The mask drops the alpha byte.
  EXPECT_EQ(image.pixel(356, 115) & 0xFFFFFF, 0x008000u);   // green tip
  EXPECT_EQ(image.pixel(398, 49) & 0xFFFFFF, 0xFF0000u);    // red tip
  EXPECT_EQ(image.pixel(316, 183) & 0xFFFFFF, 0xFFFFFFu);   // white tip
  EXPECT_EQ(image.pixel(283, 87) & 0xFFFFFF, 0x0000FFu);    // blue shaft's end, its barbs' start
  EXPECT_EQ(image.pixel(0, 156) & 0xFFFFFF, 0x000000u);     // axis
  EXPECT_NE(image.pixel(350, 122), image.pixel(356, 115));  // a barb's end is not painted
  const QImage shown(window);
  EXPECT_EQ(shown.size(), QSize(505, 449));
  // The plot sits at (8, 16) in its group box at (0, 112): the red tip shows at that offset.
  EXPECT_EQ(shown.pixel(8 + 398, 112 + 16 + 49), image.pixel(398, 49));
}

// The README's and the metainfo's screenshot shows, pixel for pixel, what the tool draws today.
// Pixels, not the files' bytes: the same picture can be encoded in many ways.
TEST(SnapshotToolTest, TheScreenshotIsCurrent) {
  QTemporaryDir dir;
  const QString window = dir.filePath("window.png");
  ASSERT_EQ(runTool({"--window", window, "120", "20", "80", "60"}).status, 0);
  // Printed along with a failure of the comparison below. The four numbers in the command must
  // stay those of the run above, or a remade screenshot would not match.
  SCOPED_TRACE("remake it with: zarvento-snapshot --window docs/window.png 120 20 80 60");
  expectSamePicture(window, ZARVENTO_SCREENSHOT);
}

// Ended by a signal in the middle of writing its picture (here the file size limit's own, sent
// at the write itself), the tool leaves nothing in the folder: the picture has no name until it
// is complete.
TEST(SnapshotToolTest, KilledWhileWritingLeavesNothing) {
  QTemporaryDir dir;
  // The shell restores the signal's default action and sets a file size limit, both of which the
  // tool inherits; standard output is a pipe, which the limit does not touch. The status is saved
  // in s before ls overwrites it, and ls -A also lists names that begin with a dot, so a hidden
  // leftover would show.
  const ToolRun run = runScript(
      R"(trap - XFSZ; ulimit -f 1; "$1" --plot "$2/p.png" 1 2 3 4; s=$?; ls -A "$2"; exit $s)",
      dir.path());
  // A shell reports a command ended by signal N as 128 + N. The empty output below means two
  // things at once: the folder lists nothing, and no result line was printed before the picture
  // was complete.
  EXPECT_EQ(run.status, 128 + SIGXFSZ);
  EXPECT_EQ(run.out, "");
}

TEST(SnapshotToolTest, BatchPictureDirectories) {
  QTemporaryDir dir;
  ASSERT_EQ(runTool({"--batch", "--plot-dir", dir.path(), "--window-dir", dir.path()},
                    "1\t2\t3\t4\n5\t6\t7\t8\n")
                .status,
            0);
  // Pictures are named after the case, counted from 0. Both options lead to the same folder here,
  // so the plot and the window of a case share one name and one replaces the other: two files for
  // two cases, not four.
  EXPECT_EQ(QDir(dir.path()).entryList({"*.png"}), (QStringList{"0.png", "1.png"}));
}

// The count is of copies, not bytes: 16384 copies of kEmoji make 65536 bytes, or 32768 UTF-16
// units. Zero copies give an empty text.
std::string repeat(const std::string& text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

// A command line or batch input that the tool must refuse with status 2, as opposed to the failed
// reads and writes further down, which give status 1.
struct BadUse {
  const char* name;
  QStringList arguments;
  std::string input;
  // The beginning of the line on standard error; it may stop short of the end where the rest does
  // not matter.
  const char* message;
  std::size_t casesBefore = 0;  // batch lines done, and printed, before the bad one
};

class SnapshotBadUseTest : public testing::TestWithParam<BadUse> {};

TEST_P(SnapshotBadUseTest, OneLineAndStatusTwo) {
  const ToolRun run = runTool(GetParam().arguments, GetParam().input);
  EXPECT_EQ(run.status, 2);
  // Position 0 makes this a test for a prefix. Together with the single line feed counted below it
  // means that the message is the whole of standard error.
  EXPECT_EQ(run.err.find(GetParam().message), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  // A bad line ends the batch, but the answers to the lines before it have been printed and stay.
  EXPECT_EQ(lines(run.out).size(), GetParam().casesBefore);
}

// The length limit is met from one unit above: 32768 digits, and 16384 emoji that make 32768 units
// though they are half as many characters. The field of a megabyte comes through the batch because
// Linux takes no single argument of that length. An empty batch line counts as one empty field,
// not as a case to skip, and -reverse alone must be counted as an input, not swallowed by Qt,
// which would leave none.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotBadUseTest,
    testing::Values(
        BadUse{"UnknownOption",
               {"--colour", "1", "2", "3", "4"},
               "",
               "zarvento-snapshot: unknown option --colour"},
        BadUse{"TooFewInputs", {"1", "2", "3"}, "", "zarvento-snapshot: expected 4 inputs, got 3"},
        BadUse{"QtOptionAloneIsOneInput",
               {"-reverse"},
               "",
               "zarvento-snapshot: expected 4 inputs, got 1"},
        BadUse{"MissingValue", {"--plot"}, "", "zarvento-snapshot: --plot needs a value"},
        BadUse{"DirectoryWithoutBatch",
               {"--plot-dir", "x", "1", "2", "3", "4"},
               "",
               "zarvento-snapshot: --plot-dir and --window-dir need --batch"},
        BadUse{
            "BatchWithInputs", {"--batch", "1"}, "", "zarvento-snapshot: --batch takes its cases"},
        BadUse{"BatchLineFields",
               {"--batch"},
               "1\t2\t3\t4\n1\t2\t3\n",
               "zarvento-snapshot: line 2: expected 4",
               1},
        BadUse{"BatchEmptyLine",
               {"--batch"},
               "\n",
               "zarvento-snapshot: line 1: expected 4 TAB-separated fields, found 1"},
        BadUse{"BatchFiveFields",
               {"--batch"},
               "1\t2\t3\t4\t5\n",
               "zarvento-snapshot: line 1: expected 4 TAB-separated fields, found 5"},
        BadUse{"ArgumentLongerThanAnEdit",
               {"1", "2", "3", QString(32768, QLatin1Char('7'))},
               "",
               "zarvento-snapshot: AngoloB is longer than an edit holds (32767 UTF-16 units)"},
        BadUse{"SurrogatePairsLongerThanAnEdit",
               {QString::fromStdString(repeat(kEmoji, 16384)), "2", "3", "4"},
               "",
               "zarvento-snapshot: IntensitaA is longer than an edit holds"},
        BadUse{"BatchFieldLongerThanAnEdit",
               {"--batch"},
               "1\t2\t3\t4\n1\t2\t" + std::string(32768, '5') + "\t4\n",
               "zarvento-snapshot: line 2: IntensitaB is longer than an edit holds",
               1},
        BadUse{"BatchFieldOfAMegabyte",
               {"--batch"},
               "1\t" + std::string(1 << 20, '0') + "\t3\t4\n",
               "zarvento-snapshot: line 1: AngoloA is longer than an edit holds"}),
    CaseName());

// Texts as long as an edit holds are typed whole: nothing is cut, no pair is split.
struct AtTheLimit {
  const char* name;
  // UTF-8 that must convert to exactly 32767 UTF-16 units; the test checks this first, so that a
  // changed row cannot slip below the limit unnoticed.
  std::string text;
};

class SnapshotAtTheLimitTest : public testing::TestWithParam<AtTheLimit> {};

TEST_P(SnapshotAtTheLimitTest, TypedWhole) {
  const QString text = QString::fromStdString(GetParam().text);
  ASSERT_EQ(text.size(), 32767);
  // The text goes once into the first input as an argument and once into the last field of a batch
  // line, where the line feed follows directly. Status 0 is right even for the emoji, which are no
  // number: such errors belong in the JSON line.
  const ToolRun byArgument = runTool({text, "20", "80", "60"});
  const ToolRun byLine = runTool({"--batch"}, "120\t20\t80\t" + GetParam().text + "\n");
  ASSERT_EQ(byArgument.status, 0) << byArgument.err;
  ASSERT_EQ(byLine.status, 0) << byLine.err;
  EXPECT_EQ(parseLine(byArgument.out)["controls"].toObject()["IntensitaA"].toString(), text);
  EXPECT_EQ(parseLine(byLine.out)["controls"].toObject()["AngoloB"].toString(), text);
}

// The lengths are 32766 + 1 and 16383 * 2 + 1, both 32767. The closing "1" would be the first
// thing lost if a text were cut by a single unit.
INSTANTIATE_TEST_SUITE_P(Cases, SnapshotAtTheLimitTest,
                         testing::Values(AtTheLimit{"Digits", std::string(32766, '0') + "1"},
                                         AtTheLimit{"SurrogatePairs", repeat(kEmoji, 16383) + "1"}),
                         CaseName());

// Every text comes back unchanged through Qt's JSON parser.
struct JsonText {
  const char* name;
  // A std::string and not a char pointer, so that a row can hold a NUL byte.
  std::string text;
  bool byArgument;  // else as a batch field (no TAB or line feed, but any byte)
};

class SnapshotJsonTest : public testing::TestWithParam<JsonText> {};

TEST_P(SnapshotJsonTest, TextComesBackThroughQtsParser) {
  const std::string& text = GetParam().text;
  const ToolRun run = GetParam().byArgument
                          ? runTool({QString::fromStdString(text), "20", "80", "60"})
                          : runTool({"--batch"}, text + "\t20\t80\t60\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // A line feed inside a text must be escaped in the output; printed raw it would split the answer
  // into two lines.
  ASSERT_EQ(lines(run.out).size(), 1u);
  const QJsonObject parsed = parseLine(run.out);
  // The expected text is decoded with its length given, so a NUL does not end it. Bytes that are
  // not UTF-8 turn into replacement characters here, and the tool must show the same ones.
  EXPECT_EQ(parsed["controls"].toObject()["IntensitaA"].toString(),
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  // None of the texts is a valid integer, so each must leave an error. The ASSERT comes before the
  // access to element 0, and the message opens with an apostrophe because it quotes the text,
  // which thereby passes through the escaping a second time.
  ASSERT_FALSE(parsed["errors"].toArray().isEmpty());
  EXPECT_TRUE(parsed["errors"].toArray()[0].toString().startsWith(QLatin1Char('\'')));
}

// The way in follows from the text. One with a line feed and a TAB must be an argument, as a batch
// would split it; one with a NUL must be a batch field, as an argument ends there. In "1\0002" the
// octal escape takes three digits at most, so the text is '1', NUL, '2', and the length 3 is given
// because the constructor would otherwise stop at the NUL.
INSTANTIATE_TEST_SUITE_P(Cases, SnapshotJsonTest,
                         testing::Values(JsonText{"Quotes", "\"q\"", true},
                                         JsonText{"Backslash", "a\\b", false},
                                         JsonText{"LineFeedAndTab", "a\nb\tc", true},
                                         JsonText{"CarriageReturnInside", "a\rb", false},
                                         JsonText{"ControlCharacters", "\x01\x1f\x7f", false},
                                         JsonText{"Nul", std::string("1\0002", 3), false},
                                         JsonText{"Accented", "Intensità", true},
                                         JsonText{"OutsideTheBasicPlane", kEmoji, false},
                                         JsonText{"NotUtf8", "\xff\xfe", false},
                                         JsonText{"LineSeparator", "\xE2\x80\xA8", true}),
                         CaseName());

// Texts that Qt would take for its own options are typed as they are, and give what the same
// texts give from standard input, which Qt never sees.
struct QtLookingArguments {
  const char* name;
  // Exactly four texts, since the test looks up one for each entry of kInputNames.
  QStringList inputs;
};

class SnapshotArgumentsTest : public testing::TestWithParam<QtLookingArguments> {};

TEST_P(SnapshotArgumentsTest, AreInputsNotQtOptions) {
  QTemporaryDir dir;
  // The tool does not make missing directories, as the BatchMissingDirectory row shows, so both
  // must be there before the batch runs. Separate ones keep the plot and the window, both named
  // 0.png, apart.
  ASSERT_TRUE(QDir(dir.path()).mkpath("plots") && QDir(dir.path()).mkpath("windows"));
  const QStringList& inputs = GetParam().inputs;
  // The inputs follow the tool's own options directly, with no "--" between. There is no display,
  // so an option such as -platform xcb that did reach Qt could not go unnoticed.
  const ToolRun run = runProgram(
      kTool,
      QStringList{"--plot", dir.filePath("plot.png"), "--window", dir.filePath("window.png")} +
          inputs,
      "", withoutDisplay());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const QJsonObject controls = parseLine(run.out)["controls"].toObject();
  for (std::size_t i = 0; i < kInputNames.size(); ++i)
    EXPECT_EQ(controls[kInputNames[i]].toString(), inputs[static_cast<qsizetype>(i)]);

  const ToolRun batch = runProgram(
      kTool,
      {"--batch", "--plot-dir", dir.filePath("plots"), "--window-dir", dir.filePath("windows")},
      inputs.join('\t').toStdString() + "\n", withoutDisplay());
  ASSERT_EQ(batch.status, 0) << batch.err;
  // The whole line is compared, errors included: texts such as "-style" are no numbers and must be
  // reported alike on both ways in.
  EXPECT_EQ(batch.out, run.out);
  expectSamePicture(dir.filePath("plot.png"), dir.filePath("plots/0.png"));
  expectSamePicture(dir.filePath("window.png"), dir.filePath("windows/0.png"));
}

// The Qt options stand first in most rows and second in PlatformTheme, after an ordinary number,
// so their place among the inputs must not matter either.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotArgumentsTest,
    testing::Values(QtLookingArguments{"Platform", {"-platform", "xcb", "1", "2"}},
                    QtLookingArguments{"Reverse", {"-reverse", "20", "80", "60"}},
                    QtLookingArguments{"Style", {"-style", "fusion", "80", "60"}},
                    QtLookingArguments{"PlatformTheme", {"120", "-platformtheme", "gtk3", "60"}}),
    CaseName());

// Every failed read or write: one line on standard error naming what failed, status 1, and no
// picture left half written ($2 is listed after the run where a script does so).
struct FailedIo {
  const char* name;
  // Runs with the tool as $1 and the test's directory as $2, and must end with the tool's own
  // status, which is what the test compares with 1.
  std::string script;
  std::string input;
  std::string error;  // "{dir}" stands for the test's directory
  std::string out = "";
  // Set for a row whose script mounts a file system; the test is skipped where that is not
  // permitted.
  bool needsOwnMount = false;
};

class SnapshotFailedIoTest : public testing::TestWithParam<FailedIo> {};

// A private mount namespace in which a tiny tmpfs can be mounted (root in most containers).
bool canMountPrivately(const QString& directory) {
  // Tries the mount itself instead of asking who the user is. Inside the inner shell the directory
  // is $1. The mount lives in the namespace of that shell and goes away with it, so the directory
  // is left as it was.
  return runScript(R"(exec unshare --mount sh -c 'mount -t tmpfs tmpfs "$1"' sh "$2")", directory)
             .status == 0;
}

TEST_P(SnapshotFailedIoTest, OneLineAndStatusOne) {
  QTemporaryDir dir;
  if (GetParam().needsOwnMount && !canMountPrivately(dir.path()))
    GTEST_SKIP() << "no private mount namespace here for a full file system";
  const ToolRun run = runScript(GetParam().script, dir.path(), GetParam().input);
  std::string error = GetParam().error;
  // The temporary directory has a new name in each run, so the message can be completed only here.
  // The 5 is the length of "{dir}", and one occurrence is replaced; a text without it stays as it
  // is.
  if (const std::size_t at = error.find("{dir}"); at != std::string::npos)
    error.replace(at, 5, dir.path().toStdString());
  // The whole of standard error is compared, so a second line or a warning from Qt would fail as
  // well.
  EXPECT_EQ(run.err, "zarvento-snapshot: " + error + "\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, GetParam().out);
}

// An ignored signal stays ignored in the programs a shell starts. A write past the limit then
// fails with "File too large" and the tool can report it, whereas in
// KilledWhileWritingLeavesNothing the same signal ends the tool.
const char kFileSizeLimit[] = "trap '' XFSZ; ulimit -f 1; ";
// Follows the tool's command: saves its status, lists the directory with names that begin with a
// dot, and exits with the saved status. A row that expects no output thereby also expects an empty
// directory.
const char kListAfterwards[] = "; s=$?; ls -A \"$2\"; exit $s";

// A write to /dev/full fails as on a full disk, >&- and <&- start the tool with a closed stream,
// and a directory can be opened as input but not read. In FailedWriteKeepsTheEarlierPicture the
// old file is made before the limit is set; the output "p.png\nold" is the listing, with no second
// name in it, and then the untouched content. WindowOnFullFileSystem removes its filler before
// listing, so that only leftovers of the tool could show.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotFailedIoTest,
    testing::Values(
        FailedIo{"OutputToFullDevice", R"("$1" 120 20 80 60 >/dev/full)", "",
                 "cannot write standard output: No space left on device"},
        FailedIo{"BatchOutputToFullDevice", R"("$1" --batch >/dev/full)", "1\t2\t3\t4\n",
                 "cannot write standard output: No space left on device"},
        FailedIo{"HelpToFullDevice", R"("$1" --help >/dev/full)", "",
                 "cannot write standard output: No space left on device"},
        FailedIo{"OutputClosed", R"("$1" 120 20 80 60 >&-)", "",
                 "cannot write standard output: it is closed"},
        FailedIo{"BatchOutputClosed", R"("$1" --batch >&-)", "1\t2\t3\t4\n",
                 "cannot write standard output: it is closed"},
        FailedIo{"InputIsADirectory", R"("$1" --batch < /)", "",
                 "cannot read standard input: Is a directory"},
        FailedIo{"InputClosed", R"("$1" --batch <&-)", "",
                 "cannot read standard input: it is closed"},
        FailedIo{"PlotToFullDevice", R"("$1" --plot /dev/full 1 2 3 4)", "",
                 "cannot write /dev/full: No space left on device"},
        FailedIo{"WindowToFullDevice", R"("$1" --window /dev/full 1 2 3 4)", "",
                 "cannot write /dev/full: No space left on device"},
        FailedIo{"UnwritablePlot", R"("$1" --plot /nonexistent/dir/p.png 1 2 3 4)", "",
                 "cannot write /nonexistent/dir/p.png: No such file or directory"},
        FailedIo{"BatchMissingDirectory", R"("$1" --batch --plot-dir "$2/none")", "1\t2\t3\t4\n",
                 "cannot write {dir}/none/0.png: No such file or directory"},
        FailedIo{
            "PlotOverFileSizeLimit",
            std::string(kFileSizeLimit) + R"("$1" --plot "$2/p.png" 1 2 3 4)" + kListAfterwards, "",
            "cannot write {dir}/p.png: File too large"},
        FailedIo{
            "BatchWindowOverFileSizeLimit",
            std::string(kFileSizeLimit) + R"("$1" --batch --window-dir "$2")" + kListAfterwards,
            "1\t2\t3\t4\n", "cannot write {dir}/0.png: File too large"},
        FailedIo{"FailedWriteKeepsTheEarlierPicture",
                 std::string("printf old > \"$2/p.png\"; ") + kFileSizeLimit +
                     R"("$1" --plot "$2/p.png" 1 2 3 4; s=$?; ls -A "$2"; cat "$2/p.png"; exit $s)",
                 "", "cannot write {dir}/p.png: File too large", "p.png\nold"},
        FailedIo{"WindowOnFullFileSystem",
                 // One page, which a byte of another file takes: no room for the picture.
                 R"(unshare --mount sh -c 'mount -t tmpfs -o size=4k tmpfs "$2" &&)"
                 R"( printf x > "$2/filler" && "$1" --window "$2/w.png" 1 2 3 4; s=$?;)"
                 R"( rm "$2/filler"; ls -A "$2"; exit $s' sh "$1" "$2")",
                 "", "cannot write {dir}/w.png: No space left on device", "", true}),
    CaseName());

// File names are bytes: one that is not UTF-8 is written as given.
struct ByteName {
  const char* name;
  std::string script;
  // The path relative to the directory, byte for byte, of the one file that the run may leave.
  std::string written;  // below the test's directory
};

class SnapshotByteNameTest : public testing::TestWithParam<ByteName> {};

TEST_P(SnapshotByteNameTest, WrittenAsGiven) {
  QTemporaryDir dir;
  // A std::filesystem::path keeps the bytes of a name on Linux, while a QString would have to
  // decode them and could not give the invalid ones back.
  const std::filesystem::path root = dir.path().toStdString();
  const ToolRun run = runScript(GetParam().script, dir.path(), "1\t2\t3\t4\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(root / GetParam().written));
  std::vector<std::filesystem::path> written;
  // Collects the regular files at any depth. Comparing the list with its single expected entry
  // also rules out a temporary file left beside the picture.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file()) written.push_back(entry.path().lexically_relative(root));
  EXPECT_EQ(written, std::vector<std::filesystem::path>{GetParam().written});
  std::filesystem::remove_all(root);  // Qt's own removal goes by decoded names
}

// The odd bytes are made by printf inside the script, \377 being ff and \351 being e9. Written
// straight into the script they would be lost, because runScript passes it through a QString.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotByteNameTest,
    testing::Values(
        ByteName{"Plot", R"sh("$1" --plot "$2/$(printf 'p\377.png')" 1 2 3 4)sh", "p\xff.png"},
        ByteName{"BatchWindowDirectory",
                 R"sh(d="$2/$(printf 'd\351')"; mkdir "$d" && "$1" --batch --window-dir "$d")sh",
                 "d\xe9/0.png"}),
    CaseName());

// A picture saved through a symbolic link goes to the file the link leads to; every link stays a
// link. The script sets up $2 and runs the tool on "$2/p.png"; afterwards $2 is listed (kind,
// name, where a link points) with "PNG" after each file that holds a picture.
struct ThroughLink {
  const char* name;
  // Shell commands run inside the test's directory before the tool; they are joined to it by &&,
  // so the tool does not start if they fail.
  std::string setUp;
  std::string listing;
  // Empty where the save must succeed; otherwise the message expected after the program's name,
  // and with it status 1.
  std::string error = "";
};

class SnapshotThroughLinkTest : public testing::TestWithParam<ThroughLink> {};

TEST_P(SnapshotThroughLinkTest, WritesTheLinksTarget) {
  QTemporaryDir dir;
  // find prints the kind, path and link target of each entry. A plain file has no target, so two
  // spaces stand before its PNG mark, which is added when its first four bytes contain "PNG", as a
  // PNG signature does. The closing "true" lets find go on to print the line end even where there
  // is no mark. The sort is needed because find promises no order, and the tool's own output is
  // discarded to leave just the listing.
  const ToolRun run = runScript(
      "cd \"$2\" && " + GetParam().setUp +
          R"( && "$1" --plot "$2/p.png" 1 2 3 4 >/dev/null; s=$?; find . -mindepth 1 -printf '%y %P %l' )"
          R"(-exec sh -c '[ -f "$1" ] && [ ! -L "$1" ] && )"
          R"(head -c 4 "$1" | grep -q PNG && printf " PNG"; true' sh {} \; )"
          R"(-printf '\n' | LC_ALL=C sort; exit $s)",
      dir.path());
  auto inDir = [&](std::string text) {
    if (const std::size_t at = text.find("{dir}"); at != std::string::npos)
      text.replace(at, 5, dir.path().toStdString());
    return text;
  };
  const std::string error = inDir(GetParam().error);
  EXPECT_EQ(run.err, error.empty() ? "" : "zarvento-snapshot: " + error + "\n");
  EXPECT_EQ(run.status, error.empty() ? 0 : 1);
  EXPECT_EQ(run.out, inDir(GetParam().listing));
}

// Where the target starts out as "old", the PNG mark proves that it was replaced. In the row with
// two links, d/l.png points to t.png as seen from d, so resolving it from the working directory
// would put the picture in the wrong folder. A link to nothing yet creates its target, and a loop
// must fail with both links left in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotThroughLinkTest,
    testing::Values(
        ThroughLink{"ToAFile", "printf old > t.png && ln -s t.png p.png",
                    "f t.png  PNG\nl p.png t.png\n"},
        ThroughLink{"ThroughTwoLinksIntoAnotherFolder",
                    "mkdir d && printf old > d/t.png && ln -s t.png d/l.png && ln -s d/l.png p.png",
                    "d d \nf d/t.png  PNG\nl d/l.png t.png\nl p.png d/l.png\n"},
        ThroughLink{"ByAbsolutePath", "printf old > t.png && ln -s \"$2/t.png\" p.png",
                    "f t.png  PNG\nl p.png {dir}/t.png\n"},
        ThroughLink{"ToNothingYet", "ln -s t.png p.png", "f t.png  PNG\nl p.png t.png\n"},
        ThroughLink{"InALoop", "ln -s q.png p.png && ln -s p.png q.png",
                    "l p.png q.png\nl q.png p.png\n",
                    "cannot write {dir}/p.png: Too many levels of symbolic links"}),
    CaseName());

// Desktop settings that reach Qt through the environment change neither texts nor pictures.
struct DesktopSetting {
  const char* name;
  std::vector<std::pair<QString, QString>> variables;
};

// These names do double duty: each row sets its own variables, and the test clears the variables
// of all rows from its baseline. A new row therefore extends the baseline too.
const std::vector<DesktopSetting> kDesktopSettings = {
    {"GtkThemeWithoutDisplay", {{"QT_QPA_PLATFORMTHEME", "gtk3"}}},
    {"DarkGtkTheme", {{"QT_QPA_PLATFORMTHEME", "gtk3"}, {"GTK_THEME", "Adwaita:dark"}}},
    {"GtkThemeWithStaleDisplay", {{"QT_QPA_PLATFORMTHEME", "gtk3"}, {"DISPLAY", ":150"}}},
    {"StyleOverride", {{"QT_STYLE_OVERRIDE", "Fusion"}}},
    {"ScaleFactor", {{"QT_SCALE_FACTOR", "2"}}},
    {"ScreenScaleFactors", {{"QT_SCREEN_SCALE_FACTORS", "2"}}},
    {"FontResolution", {{"QT_FONT_DPI", "192"}}},
    {"OtherPlatform", {{"QT_QPA_PLATFORM", "xcb"}}},
    {"KdeDesktop", {{"XDG_CURRENT_DESKTOP", "KDE"}, {"KDE_FULL_SESSION", "true"}}},
};

class SnapshotDesktopTest : public testing::TestWithParam<DesktopSetting> {};

TEST_P(SnapshotDesktopTest, ChangesNothing) {
  // The person running the tests may have some of these variables set. Removing those of every
  // row, and not just the current one, keeps them out of both runs, so the two differ by this
  // row's settings alone.
  QProcessEnvironment plain = withoutDisplay();
  for (const DesktopSetting& setting : kDesktopSettings)
    for (const auto& variable : setting.variables) plain.remove(variable.first);
  QProcessEnvironment desktop = plain;
  // Inserted after the removal, so a row can bring back what withoutDisplay took away, as the one
  // with the stale DISPLAY does.
  for (const auto& [name, value] : GetParam().variables) desktop.insert(name, value);

  QTemporaryDir dir;
  // The prefix keeps the pictures of the two runs apart in the one directory. Among the inputs are
  // a negative number and a hexadecimal one, $1E, which is 30.
  auto run = [&](const QString& prefix, const QProcessEnvironment& environment) {
    return runProgram(kTool,
                      {"--plot", dir.filePath(prefix + "plot.png"), "--window",
                       dir.filePath(prefix + "window.png"), "50", "-30", "$1E", "90"},
                      "", environment);
  };
  const ToolRun expected = run("plain-", plain);
  ASSERT_EQ(expected.status, 0) << expected.err;
  const ToolRun actual = run("desktop-", desktop);
  EXPECT_EQ(actual.status, 0);
  EXPECT_EQ(actual.err, "");
  EXPECT_EQ(actual.out, expected.out);
  expectSamePicture(dir.filePath("desktop-plot.png"), dir.filePath("plain-plot.png"));
  expectSamePicture(dir.filePath("desktop-window.png"), dir.filePath("plain-window.png"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapshotDesktopTest, testing::ValuesIn(kDesktopSettings),
                         CaseName());

// The batch keeps one window for all its cases; each case must still give exactly what a
// freshly started window gives. The cases run forwards and then backwards, so each follows
// others that left different texts, plots and vectors behind.
struct ReuseCase {
  const char* name;
  // In the order of kInputNames. The texts are joined by TABs into a batch line, so they may hold
  // neither a TAB nor a line feed.
  std::array<std::string, 4> inputs;
};

// The order matters, since neighbours follow each other in the batch. Rows with empty or invalid
// texts come after rows that filled the results, and ShorterLongText comes right after LongText,
// whose 401 characters leave the edit scrolled further than 201 do. Extremes holds the limits of a
// 32-bit integer, and OutOfRange a number beyond them.
const ReuseCase kReuseCases[] = {
    {"Defaults", {"120", "20", "80", "60"}},
    {"OtherNumbers", {"50", "-30", "$1E", "90"}},
    {"EmptyIntensitaA", {"", "20", "80", "60"}},  // no cycle gets past the first test
    {"EmptyAngoloB", {"7", "8", "9", ""}},
    {"EmptyAngoloA", {"30", "", "40", "50"}},  // the plot keeps the first cycle's arrows
    {"AllEmpty", {"", "", "", ""}},
    {"InvalidIntensitaA", {"abc", "20", "80", "60"}},
    {"InvalidAngoloB", {"1", "2", "3", "x"}},
    {"OutOfRange", {"99999999999", "1", "1", "1"}},
    {"Extremes", {"2147483647", "-2147483648", "-2147483648", "2147483647"}},
    {"ZeroVectors", {"0", "0", "0", "0"}},
    {"LongText", {std::string(400, '0') + "7", "45", "80", "60"}},  // scrolled in its edit
    {"ShorterLongText", {std::string(200, '0') + "5", "45", "80", "60"}},
};

TEST(SnapshotReuseTest, EveryCaseAsInAFreshWindow) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("plots") && QDir(dir.path()).mkpath("windows"));
  const std::size_t rows = std::size(kReuseCases);
  std::vector<std::size_t> order(2 * rows);
  // Fills from both ends at once. With the 13 rows above there are 26 cases: 0 to 12 and then 12
  // down to 0, so the last row follows itself and the first is case 0 and case 25.
  for (std::size_t i = 0; i < rows; ++i) order[i] = order[2 * rows - 1 - i] = i;
  std::string input;
  for (const std::size_t row : order) {
    const auto& in = kReuseCases[row].inputs;
    // The row of empty texts becomes three TABs and a line feed, which is four empty fields and
    // not the empty line that the tool refuses.
    input += in[0] + "\t" + in[1] + "\t" + in[2] + "\t" + in[3] + "\n";
  }
  const ToolRun batch = runTool(
      {"--batch", "--plot-dir", dir.filePath("plots"), "--window-dir", dir.filePath("windows")},
      input);
  ASSERT_EQ(batch.status, 0) << batch.err;
  const std::vector<std::string> out = lines(batch.out);
  ASSERT_EQ(out.size(), order.size());

  // Without pictures the batch draws nothing, and its lines are the same.
  const ToolRun textsOnly = runTool({"--batch"}, input);
  ASSERT_EQ(textsOnly.status, 0) << textsOnly.err;
  EXPECT_EQ(textsOnly.out, batch.out);

  // Each row once in a window of its own.
  std::vector<std::string> fresh;
  for (std::size_t row = 0; row < rows; ++row) {
    // Named by row, while the batch names its pictures by case. The "--" ends the options, so that
    // the texts added below, some of them with a leading minus, are taken as inputs.
    QStringList arguments = {"--plot", dir.filePath(QString("fresh-plot-%1.png").arg(row)),
                             "--window", dir.filePath(QString("fresh-window-%1.png").arg(row)),
                             "--"};
    for (const std::string& text : kReuseCases[row].inputs)
      arguments << QString::fromStdString(text);
    const ToolRun run = runTool(arguments);
    ASSERT_EQ(run.status, 0) << kReuseCases[row].name << ": " << run.err;
    fresh.push_back(run.out);
  }

  for (std::size_t i = 0; i < order.size(); ++i) {
    // Each row is met twice, under two different batch pictures but the same fresh ones. The trace
    // names the case as well as the row, to tell which of the two passes failed.
    const std::size_t row = order[i];
    SCOPED_TRACE(std::string(kReuseCases[row].name) + ", case " + std::to_string(i) +
                 " of the batch");
    // lines() took the line feed off, while the output of the fresh run still has its own.
    EXPECT_EQ(out[i] + "\n", fresh[row]);
    const QString name = QString("%1.png").arg(i);
    expectSamePicture(dir.filePath("plots/" + name),
                      dir.filePath(QString("fresh-plot-%1.png").arg(row)));
    expectSamePicture(dir.filePath("windows/" + name),
                      dir.filePath(QString("fresh-window-%1.png").arg(row)));
  }
}

TEST(SnapshotToolTest, HelpExplainsUse) {
  const ToolRun run = runTool({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("--batch"), std::string::npos);
  EXPECT_NE(run.out.find("--plot-dir"), std::string::npos);
  // Laid out as a manual page generator reads it: usage, option lines, exit status.
  EXPECT_EQ(run.out.find("Usage: zarvento-snapshot "), 0u);
  // The leading line feed pins each option to the start of a line. The blank after the name
  // matters too: without it "--plot" would also be found in "--plot-dir", and a missing entry
  // would pass.
  for (const char* option : {"\n  --plot FILE ", "\n  --window FILE ", "\n  --batch ",
                             "\n  --plot-dir DIR ", "\n  --window-dir DIR ", "\n  -h, --help ",
                             "\n  --version ", "\nOptions:\n", "\nExit status:\n"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(SnapshotToolTest, VersionComesFromTheProject) {
  const ToolRun run = runTool({"--version"});
  EXPECT_EQ(run.status, 0);
  // ZARVENTO_VERSION must be a string literal: the compiler joins it with the texts on either
  // side, so the output is compared whole, line feed included.
  EXPECT_EQ(run.out, "zarvento-snapshot " ZARVENTO_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

}  // namespace
