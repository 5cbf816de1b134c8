#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "platform/graphics/TColor.h"
#include "tests/CaseName.h"

namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

ToolRun runTool(const QStringList& arguments, const std::string& input = "") {
  QProcess process;
  process.start(QStringLiteral(ZARVENTO_SNAPSHOT_PATH), arguments);
  process.write(input.data(), static_cast<qint64>(input.size()));
  process.closeWriteChannel();
  process.waitForFinished(120000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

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
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1)
    out.push_back(text.substr(start, end - start));
  return out;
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
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0] + "\n", kDefaultLine);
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
  EXPECT_NE(out[3].find(R"j("Label17": "a Scalar b =    7354.03"}, "errors": []})j"),
            std::string::npos);
  EXPECT_NE(out[4].find(R"j("IntensitaA": "\"q\\")j"), std::string::npos);
  const std::string quoted = R"j("'\"q\\' is not a valid integer value.")j";
  EXPECT_NE(out[4].find(R"j("errors": [)j" + quoted + ", " + quoted + ", " + quoted + ", " +
                        quoted + "]}"),
            std::string::npos);
}

TEST(SnapshotToolTest, PicturesAreWrittenPixelForPixel) {
  QTemporaryDir dir;
  const QString plot = dir.filePath("plot.png");
  const QString window = dir.filePath("window.png");
  ASSERT_EQ(runTool({"--plot", plot, "--window", window, "120", "20", "80", "60"}).status, 0);
  const QImage image(plot);
  ASSERT_EQ(image.width(), 489);
  ASSERT_EQ(image.height(), 313);
  EXPECT_EQ(image.pixel(356, 115) & 0xFFFFFF, 0x008000u);   // green tip
  EXPECT_EQ(image.pixel(398, 49) & 0xFFFFFF, 0xFF0000u);    // red tip
  EXPECT_EQ(image.pixel(316, 183) & 0xFFFFFF, 0xFFFFFFu);   // white tip
  EXPECT_EQ(image.pixel(283, 87) & 0xFFFFFF, 0x0000FFu);    // blue shaft's end, its barbs' start
  EXPECT_EQ(image.pixel(0, 156) & 0xFFFFFF, 0x000000u);     // axis
  EXPECT_NE(image.pixel(350, 122), image.pixel(356, 115));  // a barb's end is not painted
  const QImage shown(window);
  EXPECT_EQ(shown.size(), QSize(505, 449));
  // The plot sits at (8, 16) in its group box at (0, 112): its centre pixel is on screen there.
  EXPECT_EQ(shown.pixel(8 + 398, 112 + 16 + 49), image.pixel(398, 49));
}

TEST(SnapshotToolTest, BatchPictureDirectories) {
  QTemporaryDir dir;
  ASSERT_EQ(runTool({"--batch", "--plot-dir", dir.path(), "--window-dir", dir.path()},
                    "1\t2\t3\t4\n5\t6\t7\t8\n")
                .status,
            0);
  EXPECT_EQ(QDir(dir.path()).entryList({"*.png"}), (QStringList{"0.png", "1.png"}));
}

struct BadUse {
  const char* name;
  QStringList arguments;
  std::string input;
  const char* message;
};

class SnapshotBadUseTest : public testing::TestWithParam<BadUse> {};

TEST_P(SnapshotBadUseTest, OneLineAndStatusTwo) {
  const ToolRun run = runTool(GetParam().arguments, GetParam().input);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.find(GetParam().message), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotBadUseTest,
    testing::Values(
        BadUse{"UnknownOption",
               {"--colour", "1", "2", "3", "4"},
               "",
               "zarvento-snapshot: unknown option --colour"},
        BadUse{"TooFewInputs", {"1", "2", "3"}, "", "zarvento-snapshot: expected 4 inputs, got 3"},
        BadUse{
            "BatchWithInputs", {"--batch", "1"}, "", "zarvento-snapshot: --batch takes its cases"},
        BadUse{"BatchLineFields",
               {"--batch"},
               "1\t2\t3\t4\n1\t2\t3\n",
               "zarvento-snapshot: line 2: expected 4"},
        BadUse{"UnwritablePlot",
               {"--plot", "/nonexistent/dir/p.png", "1", "2", "3", "4"},
               "",
               "zarvento-snapshot: cannot write /nonexistent/dir/p.png"}),
    CaseName());

TEST(SnapshotToolTest, HelpExplainsUse) {
  const ToolRun run = runTool({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--batch"), std::string::npos);
  EXPECT_NE(run.out.find("--plot-dir"), std::string::npos);
}

}  // namespace
