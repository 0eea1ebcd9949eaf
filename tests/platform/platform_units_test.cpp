// The platform layer's small translations: line-drawing codes, twips, font faces, the mount
// table and the keys.
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "platform/font_names.h"
#include "platform/line_drawing.h"
#include "platform/mounts.h"
#include "platform/qt_keys.h"
#include "platform/twips.h"

namespace zodada {
namespace {

// Checks small conversions of the platform layer by feeding them literal inputs and comparing the
// literal results. Where a test loops over a table of cases, the failing input is streamed into
// the message, and EXPECT lets the remaining rows still run. The tests share no fixture and leave
// nothing behind for one another, so their order does not matter. Results that mean "nothing
// found" differ by function: 0 for a box character or a virtual key, -1 for a typed character.
TEST(LineDrawingTest, SymbolSetCodesBecomeBoxDrawingCharacters) {
  struct Case {
    unsigned char code;
    char32_t expected;
  };
  // The codes the symbol sets use, plus the ends of the range and bytes just outside it.
  const Case cases[] = {
      {218, U'\u250C'}, {193, U'\u2534'}, {191, U'\u2510'}, {179, U'\u2502'}, {180, U'\u2524'},
      {195, U'\u251C'}, {196, U'\u2500'}, {192, U'\u2514'}, {194, U'\u252C'}, {217, U'\u2518'},
      {197, U'\u253C'}, {201, U'\u2554'}, {207, U'\u2567'}, {187, U'\u2557'}, {186, U'\u2551'},
      {182, U'\u2562'}, {199, U'\u255F'}, {205, U'\u2550'}, {200, U'\u255A'}, {209, U'\u2564'},
      {188, U'\u255D'}, {178, 0},         {219, 0},         {'+', 0},         {0, 0},
  };
  // Zero means the byte has no box character: 178 and 219 lie one step outside the range 179 to
  // 218. The int cast makes the message show a number, since an unsigned char would be streamed as
  // a character.
  for (const Case& c : cases) EXPECT_EQ(LineDrawingChar(c.code), c.expected) << int(c.code);
}

TEST(LineDrawingTest, DecodesALineOfMixedText) {
  // A box top, a name with an accented letter outside the range, the euro sign of the code page.
  const std::string line = "\xDA\xC4\xBF M\xFCller \x80\xB3";
  // The bytes DA, C4 and BF are 218, 196 and 191, so they turn into corner, line, corner. FC is
  // 252, above the range, and is read through the code page as a letter; 80 becomes the euro sign.
  EXPECT_EQ(DecodeLineDrawing(line), "\u250C\u2500\u2510 M\u00FCller \u20AC\u2502");
  EXPECT_EQ(DecodeLineDrawing(""), "");
}

TEST(TwipsTest, FifteenTwipsToAPixel) {
  const std::pair<int, int> cases[] = {{0, 0},   {15, 1},    {1440, 96}, {7, 0},     {8, 1},
                                       {22, 1},  {23, 2},    {-15, -1},  {-8, -1},   {5175, 345}};
  // Rounding goes to the nearest pixel and is symmetric about zero: 22/15 is 1.47 and gives 1,
  // 23/15 is 1.53 and gives 2, -8/15 gives -1. Adding 7 before a truncating divide would pass the
  // positive rows but turn -15 into 0.
  for (auto [twips, pixels] : cases) EXPECT_EQ(TwipsToPixels(twips), pixels) << twips;
  EXPECT_EQ(PixelsToTwips(345), 5175);
}

TEST(FontNamesTest, WindowsFacesMapToLinuxFaces) {
  const std::pair<const char*, const char*> cases[] = {
      {"MS Sans Serif", "Liberation Sans"}, {"ms sans serif", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},   {"MS LineDraw", "DejaVu Sans Mono"},
      {"MS LineDraw  ", "DejaVu Sans Mono"}, {"Arial", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"}, {"DejaVu Sans", "DejaVu Sans"},
  };
  // Letter case and trailing blanks must not affect the lookup, and a face that needs no
  // replacement comes back under its own name.
  for (auto [windows, face] : cases) EXPECT_EQ(LinuxFontFamily(windows), face) << windows;
  EXPECT_TRUE(IsLineDrawingFont("ms linedraw"));
  EXPECT_FALSE(IsLineDrawingFont("Courier New"));
}

TEST(MountsTest, KeepsRealFileSystemsOnly) {
  // The doubled backslash puts the text \040 into the table, the octal escape that mount tables
  // use for a space inside a path.
  const std::string table =
      "overlay / overlay rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "tmpfs /dev tmpfs rw 0 0\n"
      "/dev/sda1 /home ext4 rw 0 0\n"
      "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
      "sysfs /sys sysfs ro 0 0\n"
      "cgroup /sys/fs/cgroup cgroup2 ro 0 0\n"
      "/dev/sda1 /home ext4 rw 0 0\n"
      "/dev/loop0 /snap/core/1 squashfs ro 0 0\n"
      "/dev/sda2 /dev/shm/x ext4 rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sdc1 /data xfs rw 0 0\n"
      "broken line\n";
  // The result is sorted and free of duplicates: /home stands twice in the table and /data near
  // its end. The type alone does not decide, since the overlay root is kept while an ext4 mount
  // below /dev is dropped.
  const std::vector<std::string> expected = {"/", "/data", "/home", "/media/usb stick"};
  EXPECT_EQ(ParseMounts(table), expected);
  EXPECT_EQ(ParseMounts(""), std::vector<std::string>{"/"});
}

TEST(MountsTest, DriveOfAPathIsTheLongestMountAboveIt) {
  const std::vector<std::string> drives = {"/", "/home", "/home/ann/usb", "/data"};
  const std::pair<const char*, const char*> cases[] = {
      {"/home/ann/family", "/home"}, {"/home/ann/usb/x", "/home/ann/usb"}, {"/homes", "/"},
      {"/data", "/data"},            {"/tmp", "/"},                       {"/", "/"},
  };
  // A mount matches only up to a whole path component, so /homes belongs to the root and not to
  // /home.
  for (auto [path, drive] : cases) EXPECT_EQ(DriveOfPath(path, drives), drive) << path;
  // The separator is added only where the directory does not already end in one; otherwise the
  // root would give //A.TXT.
  EXPECT_EQ(JoinPath("/", "A.TXT"), "/A.TXT");
  EXPECT_EQ(JoinPath("/home/ann", "A.TXT"), "/home/ann/A.TXT");
  EXPECT_EQ(JoinPath("/home/ann/", "A.TXT"), "/home/ann/A.TXT");
}

TEST(KeysTest, QtKeysGiveVirtualKeyCodes) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    int vk;
  };
  const auto none = Qt::NoModifier;
  const auto shift = Qt::ShiftModifier;
  const auto pad = Qt::KeypadModifier;
  // The keypad modifier separates keys that share a Qt code: an asterisk is 106 on the pad but 56,
  // the 8 key, with Shift. Shifted symbols give the key they sit on in the US layout, so an
  // exclamation mark is 49, the 1 key. Qt reports Shift+Tab as Backtab, which must still give 9.
  const Case cases[] = {
      {Qt::Key_A, none, 65},          {Qt::Key_Z, shift, 90},        {Qt::Key_0, none, 48},
      {Qt::Key_7, none, 55},          {Qt::Key_0, pad, 96},          {Qt::Key_1, pad, 97},
      {Qt::Key_9, pad, 105},          {Qt::Key_Asterisk, pad, 106},  {Qt::Key_Plus, pad, 107},
      {Qt::Key_Minus, pad, 109},      {Qt::Key_Period, pad, 110},    {Qt::Key_Slash, pad, 111},
      {Qt::Key_Enter, pad, 13},       {Qt::Key_Home, pad, 36},       {Qt::Key_Delete, pad, 46},
      {Qt::Key_Asterisk, shift, 56},  {Qt::Key_Plus, shift, 187},    {Qt::Key_Minus, none, 189},
      {Qt::Key_Exclam, shift, 49},    {Qt::Key_ParenRight, shift, 48}, {Qt::Key_Question, shift, 191},
      {Qt::Key_Semicolon, none, 186}, {Qt::Key_Apostrophe, none, 222}, {Qt::Key_BracketLeft, none, 219},
      {Qt::Key_Return, none, 13},     {Qt::Key_Escape, none, 27},    {Qt::Key_Backspace, none, 8},
      {Qt::Key_Tab, none, 9},         {Qt::Key_Backtab, shift, 9},   {Qt::Key_Space, none, 32},
      {Qt::Key_PageUp, none, 33},     {Qt::Key_PageDown, none, 34},  {Qt::Key_End, none, 35},
      {Qt::Key_Home, none, 36},       {Qt::Key_Left, none, 37},      {Qt::Key_Up, none, 38},
      {Qt::Key_Right, none, 39},      {Qt::Key_Down, none, 40},      {Qt::Key_Insert, none, 45},
      {Qt::Key_Delete, none, 46},     {Qt::Key_F1, none, 112},       {Qt::Key_F12, none, 123},
      {Qt::Key_Shift, shift, 16},     {Qt::Key_Control, Qt::ControlModifier, 17},
      {Qt::Key_Alt, Qt::AltModifier, 18}, {Qt::Key_Adiaeresis, none, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKey(c.key, c.modifiers), c.vk) << std::hex << c.key;
}

TEST(KeysTest, ShiftStateBits) {
  EXPECT_EQ(ShiftState(Qt::NoModifier), 0);
  EXPECT_EQ(ShiftState(Qt::ShiftModifier), 1);
  EXPECT_EQ(ShiftState(Qt::ControlModifier), 2);
  EXPECT_EQ(ShiftState(Qt::AltModifier), 4);
  // The bits add up, 1 for Shift and 4 for Alt, while the keypad modifier contributes nothing.
  EXPECT_EQ(ShiftState(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier), 5);
}

TEST(KeysTest, KeyPressGivesTheTypedCharacterInTheCodePage) {
  struct Case {
    int key;
    const char* text;  // UTF-8
    int code;
  };
  const Case cases[] = {
      {Qt::Key_A, "a", 97},         {Qt::Key_A, "A", 65},         {Qt::Key_E, "\u00E9", 233},
      {Qt::Key_E, "\u20AC", 128},   {Qt::Key_Return, "\r", 13},   {Qt::Key_Return, "", 13},
      {Qt::Key_Escape, "", 27},     {Qt::Key_Backspace, "", 8},   {Qt::Key_Question, "?", 63},
      {Qt::Key_Delete, "\x7f", -1}, {Qt::Key_Left, "", -1},       {Qt::Key_unknown, "\u2713", -1},
      {Qt::Key_Shift, "", -1},
  };
  for (const Case& c : cases) {
    // The event's text decides before its key: Key_A gives 97 or 65 by its text alone, as no
    // modifier is set. With empty text, Return, Escape and Backspace still give their control
    // codes. Delete gives -1 although its text is the character 127, and so does a check mark,
    // which the code page lacks.
    QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromUtf8(c.text));
    EXPECT_EQ(KeyPressCode(event), c.code) << c.text;
  }
}

}  // namespace
}  // namespace zodada
