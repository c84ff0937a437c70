// Start-up and the main menu on the test console: the banner and its
// colours, the keys the menu accepts and rejects, and its ways out.
#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "support/shell_fixture.h"

namespace kestro {
namespace {

class MainMenuTest : public ShellTest {
 protected:
  // Frames shown while the program ran, each the screen as rows.
  std::vector<std::string> FrameRows(std::size_t frame) const {
    std::vector<std::string> rows;
    std::string text = device.frames.at(frame);
    std::size_t start = 0;
    for (;;) {
      std::size_t end = text.find('\n', start);
      rows.push_back(text.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return rows;
  }
};

TEST_F(MainMenuTest, BannerTexts) {
  Type(" 0");
  EXPECT_EQ(RunWholeProgram(), 0);
  std::vector<std::string> banner = FrameRows(0);
  EXPECT_EQ(banner[0], std::string(24, ' ') + "WELCOME TO KESTRO");
  EXPECT_EQ(banner[1], "");
  EXPECT_EQ(banner[4], "Please refer inquiries to:");
  EXPECT_EQ(banner[10], "KESTRO can be used to modify gedcom files or");
  EXPECT_EQ(banner[11], "generate Tiny Tafel files from gedcom files.");
  EXPECT_EQ(banner[12], "");
  EXPECT_EQ(banner[16], "");  // between the copying notice and the contribution request
  EXPECT_EQ(banner[21], "");
  EXPECT_EQ(banner[22], "Press any key to continue...");
  for (std::size_t row : {2u, 3u, 5u, 6u, 7u, 8u, 13u, 14u, 15u, 17u, 18u, 19u, 20u}) {
    EXPECT_FALSE(banner[row].empty()) << "row " << row + 1;
  }
}

TEST_F(MainMenuTest, BannerAndMenuColours) {
  Type(" ");
  EXPECT_EQ(RunWholeProgram(), 3);  // input ended at the menu
  ASSERT_EQ(device.frames.size(), 2u);
  const Screen& banner = device.frameScreens[0];
  auto cell = [&](const Screen& screen, int row, int column) { return screen.Row(row - 1)[column - 1]; };
  EXPECT_EQ(cell(banner, 1, 25).glyph, U'W');
  EXPECT_EQ(cell(banner, 1, 25).foreground, 28);  // blinking bright red
  EXPECT_EQ(cell(banner, 3, 1).foreground, 10);
  EXPECT_EQ(cell(banner, 3, 1).background, 0);
  EXPECT_EQ(cell(banner, 11, 1).foreground, 10);
  EXPECT_EQ(cell(banner, 11, 1).background, 9);
  EXPECT_EQ(cell(banner, 14, 1).foreground, 14);
  EXPECT_EQ(cell(banner, 14, 1).background, 0);
  EXPECT_EQ(banner.border, 1);

  const Screen& menu = device.frameScreens[1];
  std::vector<std::string> rows = FrameRows(1);
  EXPECT_EQ(rows[0], std::string(14, ' ') + "KESTRO  MENU");
  const char* items[] = {"1 BRIO data file to GEDCOM", "2 GEDCOM file to BRIO data file",
                         "3 GEDCOM file modifications", "4 TINY TAFEL", "5 COLOR set",
                         "6 MATCH Tiny Tafels", "0 exit KESTRO PROGRAM"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(rows[2 + i], std::string(9, ' ') + items[i]);
  EXPECT_EQ(rows[9], "");
  EXPECT_EQ(rows[10], std::string(9, ' ') + "SELECT 1 2 3 4 5 6 or 0 \u25AC");
  EXPECT_EQ(cell(menu, 1, 15).foreground, 14);
  EXPECT_EQ(cell(menu, 1, 15).background, 0);
  EXPECT_EQ(cell(menu, 11, 34).foreground, 14 + 16);  // the marker blinks
  EXPECT_EQ(menu.border, 1);
  EXPECT_EQ(menu.row, 11);
  EXPECT_EQ(menu.column, 34);
}

TEST_F(MainMenuTest, RejectedKeysBeepAndRedrawTheMenu) {
  program.foreground = 14;
  Type("7x 9\x01");
  device.TypeKey(0);  // F1
  EXPECT_EQ(RunDialogue([&] { MainMenu(program); }), -2);
  EXPECT_EQ(device.beeps, 6);
  ASSERT_EQ(device.frames.size(), 7u);
  for (std::size_t i = 1; i < device.frames.size(); ++i) {
    EXPECT_EQ(FrameRows(i)[0], std::string(14, ' ') + "KESTRO  MENU") << "frame " << i;
  }
  EXPECT_EQ(program.mainMenuChoice, 0);
}

TEST_F(MainMenuTest, EnterMeansFour) {
  for (const char* key : {"\r", "4", "3"}) {
    program.mainMenuChoice = 0;
    device.frames.clear();
    Type(key);
    // The configuration dialogue follows; it ends here when the keys run out.
    RunHandled([&] { MainMenu(program); });
    EXPECT_EQ(program.mainMenuChoice, key[0] == '3' ? 3 : 4) << int(key[0]);
    // The menu was left: the next wait for a key is not the menu's.
    ASSERT_GE(device.frames.size(), 2u);
    EXPECT_NE(FrameRows(1)[0], std::string(14, ' ') + "KESTRO  MENU") << int(key[0]);
  }
}

TEST_F(MainMenuTest, EscAndZeroEndWithTheFarewell) {
  for (const char* key : {"\x1b", "0"}) {
    console.SetColours(14, 0, 1);
    Type(key);
    EXPECT_EQ(RunDialogue([&] { MainMenu(program); }), 0) << int(key[0]);
    EXPECT_EQ(Row(1), "PLEASE WAIT");
    EXPECT_EQ(Row(2), std::string(14, ' ') + "Thank you for using KESTRO");
    EXPECT_EQ(console.Row(), 3);
    // The final exit leaves the screen colours with a black border.
    EXPECT_EQ(console.screen().foreground, 14);
    EXPECT_EQ(console.screen().background, 0);
    EXPECT_EQ(console.screen().border, 0);
  }
}

TEST_F(MainMenuTest, WholeRunWithAKeyThenZero) {
  Type(" x0");
  EXPECT_EQ(RunWholeProgram(), 0);
  EXPECT_EQ(device.frames.size(), 3u);  // banner, menu, menu again after the beep
  EXPECT_EQ(device.beeps, 1);
  EXPECT_EQ(device.finishes, 1);
  EXPECT_EQ(Row(2), std::string(14, ' ') + "Thank you for using KESTRO");
}

}  // namespace
}  // namespace kestro
