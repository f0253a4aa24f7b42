/*
 * Tests the INI helpers. WithIniValue rewrites one key in one section of INI text and leaves every
 * other line alone, and FindIniValue reads the key back. The fixture points XDG_CONFIG_HOME at a
 * fresh temporary folder before each test and deletes it afterwards. Because of that,
 * LoadUserParameterNames, SaveUserParameterNames and ReadUserParameterNames work on a kvfmp.ini
 * file inside that folder, and IniText reads the file back.
 */
#include "common/kvfmp_ini.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kvn::kvfmp {
namespace {

namespace fs = std::filesystem;

TEST(IniText, SettingAValueKeepsEveryOtherLine) {
  struct Case {
    const char* what;
    const char* text;
    const char* expected;
  };
  // The cases cover four things. A replaced key keeps its place and the file's lowercase spelling,
  // but loses the spaces around "=". An added key goes after the section's last line and before
  // its blank line, and a final newline is supplied. Lines ending in CRLF make the new lines use
  // CRLF too. Empty text gets a whole new section.
  const Case cases[] = {
      {"key replaced, spelling kept", "[Other]\nk=1\n[userparm]\n; names\nparameter2 = Old\nx=y\n",
       "[Other]\nk=1\n[userparm]\n; names\nparameter2=Fame\nx=y\n"},
      {"key added at the end of its section", "[UserParm]\nParameter1=A\n\n[Next]\nz=1",
       "[UserParm]\nParameter1=A\nParameter2=Fame\n\n[Next]\nz=1\n"},
      {"section added at the end", "[Other]\r\nk=1\r\n",
       "[Other]\r\nk=1\r\n[UserParm]\r\nParameter2=Fame\r\n"},
      {"a file of its own", "", "[UserParm]\nParameter2=Fame\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string written = WithIniValue(c.text, "UserParm", "Parameter2", "Fame");
    EXPECT_EQ(written, c.expected);
    std::string value;
    // The section and key are looked up in upper case, so a match must ignore case.
    ASSERT_TRUE(FindIniValue(written, "USERPARM", "PARAMETER2", value));
    EXPECT_EQ(value, "Fame");
  }
  // The value is cut at its first newline, so it cannot slip a second key into the section.
  EXPECT_EQ(WithIniValue("", "S", "K", "one\nParameter1=two"), "[S]\nK=one\n")
      << "a value cannot add lines";
}

class UserParameterNamesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp overwrites the XXXXXX in place, so afterwards pattern holds the path of the folder
    // it created.
    std::string pattern = (fs::temp_directory_path() / "kvfmp_ini_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    config_ = pattern;
    ::setenv("XDG_CONFIG_HOME", (config_ / "config").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    // Removes the folder, including the config subfolder and any kvfmp.ini the test wrote.
    fs::remove_all(config_);
  }
  std::string IniText() const {
    std::ifstream file(config_ / "config" / "kvfmp.ini");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  fs::path config_;
};

TEST_F(UserParameterNamesTest, MissingNamesTakeTheDefaultsAndSavedNamesComeBack) {
  // No file exists yet, so each of the three names falls back to its default.
  EXPECT_EQ(LoadUserParameterNames(),
            (UserParameterNames{"Parameter 1", "Parameter 2", "Parameter 3"}));

  // A nullopt return means the save succeeded. The trailing spaces in "Honour  " are trimmed
  // before the name is written.
  ASSERT_EQ(SaveUserParameterNames({"Honour  ", "Fame", "Parameter 3"}), std::nullopt);
  EXPECT_EQ(IniText(), "[UserParm]\nParameter1=Honour\nParameter2=Fame\nParameter3=Parameter 3\n");
  EXPECT_EQ(LoadUserParameterNames(), (UserParameterNames{"Honour", "Fame", "Parameter 3"}));
  // A saved name is returned in place of the one passed in for that slot.
  EXPECT_EQ(ReadUserParameterNames({"a", "b", "c"})[1], "Fame");
}

TEST_F(UserParameterNamesTest, SavingKeepsTheFilesOtherSettingsAndLongNamesAreCut) {
  fs::create_directories(config_ / "config");
  std::ofstream(config_ / "config" / "kvfmp.ini")
      << "[Window]\nLeft=10\n[UserParm]\nParameter1=" << std::string(25, 'x')
      << "\nParameter3=Léa de la Maison Blanche\nColour=red\n";
  const UserParameterNames names = LoadUserParameterNames();
  // The 25-character name comes back cut to 20.
  EXPECT_EQ(names[0], std::string(20, 'x'));
  EXPECT_EQ(names[2], "Léa de la Maison Bla") << "twenty characters, not bytes";

  ASSERT_EQ(SaveUserParameterNames({"Honour", "Fame", "Piety"}), std::nullopt);
  // Keys that already exist are rewritten where they stand, and the [Window] section and Colour
  // survive. The missing Parameter2 is appended after Colour, at the end of its section.
  EXPECT_EQ(IniText(),
            "[Window]\nLeft=10\n[UserParm]\nParameter1=Honour\nParameter3=Piety\nColour=red\n"
            "Parameter2=Fame\n");
}

} // namespace
} // namespace kvn::kvfmp
