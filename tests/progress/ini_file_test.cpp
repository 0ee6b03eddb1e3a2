// The INI text: finding keys as the profile functions did, editing one value while every
// other byte stays, and reading integers.
#include "progress/ini_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zib {
namespace {

TEST(IniText, FindsKeysRegardlessOfCaseAndOrder) {
  struct Case {
    std::string text, section, key;
    std::optional<std::string> value;
  };
  const std::vector<Case> cases = {
      {"[game]\nHIGHLEV = 5 \n", "GAME", "HighLev", "5"},
      {"[GAME]\nB=2\nA=1\n", "game", "a", "1"},
      {"[ GAME ]\r\nA=x y \r\n", "GAME", "A", "x y"},
      {"[GAME]\n\tA\t=\t1\t\n", "GAME", "A", "1"},
      {"\xEF\xBB\xBF[GAME]\nA=1", "GAME", "A", "1"},
      {"[GAME]\nA=1\r", "GAME", "A", "1"},
      {"[GAME]\nA==b\n", "GAME", "A", "=b"},
      {"[GAME]\nA=\n", "GAME", "A", ""},
      {"[GAME]\nA=1\nA=2\n[GAME]\nA=3\n", "GAME", "A", "1"},   // the first of several wins
      {"A=1\n[GAME]\n", "GAME", "A", std::nullopt},            // before any section
      {"[X]\nA=1\n[GAME]\nB=2\n", "GAME", "A", std::nullopt},  // in another section
      {"[GAME]\n;A=1\n", "GAME", "A", std::nullopt},
      {"[GAME]\nA\n", "GAME", "A", std::nullopt},
      {"[GAMES]\nA=1\n", "GAME", "A", std::nullopt},
      {"", "GAME", "A", std::nullopt},
      // Old Mac line ends: a carriage return alone ends a line.
      {"[X]\rA=1\r[GAME]\rB=0\rA=2\r", "GAME", "A", "2"},
      {"[GAME]\rA=1\r\rB=2", "GAME", "B", "2"},
      {"[GAME]\nA=x\ry\n", "GAME", "A", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(IniText(c.text).Read(c.section, c.key), c.value) << c.text;
}

TEST(IniText, AWriteChangesOnlyItsOwnBytes) {
  struct Case {
    std::string before, section, key, value, after;
  };
  const std::vector<Case> cases = {
      {"", "GAME", "A", "1", "[GAME]\nA=1\n"},
      {"[GAME]\nA=1\n", "GAME", "B", "2", "[GAME]\nA=1\nB=2\n"},
      {"[GAME]\r\nA=1\r\n\r\n[X]\r\ny=2\r\n", "GAME", "B", "2", "[GAME]\r\nA=1\r\nB=2\r\n\r\n[X]\r\ny=2\r\n"},
      {"[GAME]\nA=1", "GAME", "B", "2", "[GAME]\nA=1\nB=2"},
      {"[GAME]", "GAME", "A", "1", "[GAME]\nA=1"},
      {"[X]\ny=2", "GAME", "A", "1", "[X]\ny=2\n\n[GAME]\nA=1\n"},
      {"[X]\r\ny=2\r\n\r\n", "GAME", "A", "1", "[X]\r\ny=2\r\n\r\n[GAME]\r\nA=1\r\n"},
      {"\xEF\xBB\xBF", "GAME", "A", "1", "\xEF\xBB\xBF[GAME]\nA=1\n"},
      {"[game]\n  a =  old value  \n", "GAME", "A", "new", "[game]\n  a =  new  \n"},
      {"[GAME]\nA = \r\n", "GAME", "A", "1", "[GAME]\nA = 1\r\n"},
      {"[GAME]\nA=1\nA=2\n[GAME]\nA=3\n", "GAME", "A", "9", "[GAME]\nA=9\nA=2\n[GAME]\nA=3\n"},
      {"A=1\n[X]\nA=1\n[GAME]\n", "GAME", "A", "2", "A=1\n[X]\nA=1\n[GAME]\nA=2\n"},
      {"[GAME]\nA=1\n; about X\n\n[X]\n", "GAME", "B", "2", "[GAME]\nA=1\nB=2\n; about X\n\n[X]\n"},
      // A file that ends in half a line end: the other half completes it, not a new one.
      {"[X]\r\nk=v\r", "GAME", "A", "1", "[X]\r\nk=v\r\n\r\n[GAME]\r\nA=1\r\n"},
      {"[X]\r\nk=v\r", "X", "B", "2", "[X]\r\nk=v\r\nB=2"},
      // Old Mac line ends are kept; in a file of other line ends, a last one is a whole line end.
      {"[X]\rk=v\r", "X", "B", "2", "[X]\rk=v\rB=2\r"},
      {"[X]\rk=v", "X", "B", "2", "[X]\rk=v\rB=2"},
      {"[X]\rk=v\r", "GAME", "A", "1", "[X]\rk=v\r\r[GAME]\rA=1\r"},
      {"[X]\rB=1\rk=v\r", "X", "B", "9", "[X]\rB=9\rk=v\r"},
      {"[X]\nk=v\r", "X", "B", "2", "[X]\nk=v\rB=2\n"},
  };
  for (const Case& c : cases) {
    IniText ini(c.before);
    ini.Write(c.section, c.key, c.value);
    EXPECT_EQ(ini.Bytes(), c.after) << c.before;
    EXPECT_EQ(ini.Read(c.section, c.key), c.value) << c.before;
    if (c.before.find("k=v") != std::string::npos) {
      EXPECT_EQ(ini.Read("X", "k"), "v") << c.before;
    }
  }
}

TEST(IniText, RefusesWhatCouldNotBeReadBack) {
  IniText ini;
  EXPECT_THROW(ini.Write("GAME", "A", "1\n[X]"), std::invalid_argument);
  EXPECT_THROW(ini.Write("GAME", "A=B", "1"), std::invalid_argument);
  EXPECT_THROW(ini.Write("GA]ME", "A", "1"), std::invalid_argument);
  EXPECT_THROW(ini.Write("GAME", ";A", "1"), std::invalid_argument);
  EXPECT_EQ(ini.Bytes(), "");
}

TEST(ParseProfileInt, DecimalOrHexOrNothing) {
  const std::vector<std::pair<std::string, std::optional<std::uint32_t>>> cases = {
      {"0", 0u},
      {"10", 10u},
      {"+7", 7u},
      {"-1", 0xFFFFFFFFu},
      {"007", 7u},
      {"0x0A", 10u},
      {"0X1f", 31u},
      {"0xFFFFFFFF", 0xFFFFFFFFu},
      {"0x100000001", 1u},  // the exact value modulo 2^32
      {"4294967297", 1u},   // likewise
      {"-4294967297", 0xFFFFFFFFu},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"0x", std::nullopt},
      {"-0x5", std::nullopt},
      {"0x1g", std::nullopt},
      {"12abc", std::nullopt},
      {" 5", std::nullopt},
      {"1e3", std::nullopt},
      {"$10", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseProfileInt(text), value) << '"' << text << '"';
}

}  // namespace
}  // namespace zib
