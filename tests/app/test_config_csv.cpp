// SPDX-License-Identifier: MIT
// The app configuration reader: line splitting, field parsing, per-device
// value choice, the value kinds, its log lines and the shipped app.csv.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/ErrorGuard.h"
#include "engine/Log.h"
#include "env/ConfigCSV.h"
#include "env/DeviceClass.h"
#include "services/Utils.h"

namespace {

/// A bridge that serves files from memory; everything else does nothing.
class FakeFileBridge : public Utils {
public:
    explicit FakeFileBridge(std::map<std::string, std::string> files) : m_files(std::move(files)) {}

    bool isFileExist(const std::string& path) override { return m_files.count(path) > 0; }
    // Each call allocates a new copy and keeps no pointer to it, so the caller owns the result. An
    // unknown name gives null, which the missing-file test relies on.
    FileData* getFileData(const std::string& name) override {
        auto it = m_files.find(name);
        return it == m_files.end() ? nullptr : new FileData(it->second);
    }
    bool transparentHitTest(engine::Node*, engine::Vec2) override { return false; }
    std::string moreGamesURL() override { return ""; }
    void rateUsGP() override {}
    void pauseGame() override {}
    void resumeGame() override {}
    void httpGet(const std::string&, HttpCallback, bool, const std::string&) override {}
    void setColorDim(engine::Node*, bool) override {}
    void startAlertView(const DialogTexts&, AlertCallback) override {}
    void messageBox(const DialogTexts&, std::function<void()>) override {}
    void openURL(const std::string&) override {}
    void saveToPhotosAlbum(const std::string&, EventCallback) override {}

private:
    std::map<std::string, std::string> m_files;
};

// Tests on this fixture swap the global bridge factory and may change the global device class.
// Both are put back after each test, so the order of tests does not matter.
class ConfigCSVTest : public ::testing::Test {
protected:
    // Only the console is silenced; a LogCapture still receives the lines, and several tests below
    // read them there.
    void SetUp() override { engine::setConsoleLogging(false); }
    void TearDown() override {
        Utils::setFactory(nullptr);
        setCurrentDeviceClass(DeviceClass::IPhone4);
    }

    static void serve(std::map<std::string, std::string> files) {
        // The factory holds its own copy of the files, so it stays valid after this call returns,
        // and it hands every bridge a copy in turn.
        Utils::setFactory([files] { return std::make_shared<FakeFileBridge>(files); });
    }
    static std::shared_ptr<ConfigCSV> read(const std::string& text, DeviceClass deviceClass) {
        // The file has to be served before the reader is created, because create() reads it
        // through the bridge.
        serve({{"test.csv", text}});
        return ConfigCSV::create("test.csv", deviceClass);
    }
};

std::string formatNumber(double v) {
    char buffer[32];
    // This format drops needless zeros, so 7.0 becomes 7 and -2.5e1 becomes -25, as the tables
    // write them. It keeps six significant digits.
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// Values written as short texts so a table row can state what it expects.
std::string describe(const std::optional<std::string>& v) {
    // The prefix keeps an empty text, written as "text:", apart from a missing value, written as
    // "none".
    return v ? "text:" + *v : "none";
}
std::string describe(const std::optional<ConfigCSV::Number>& v) {
    if (!v) return "none";
    // A value that is not a list must hold exactly one number. Otherwise the text returned here
    // matches no row of the table and the case fails.
    if (!v->isList) return v->values.size() == 1 ? "number:" + formatNumber(v->values[0]) : "bad number";
    std::string s = "list:(";
    const auto& list = v->values;
    // A comma goes before every element but the first, so 1 and 2 give "list:(1,2)" and no
    // elements give "list:()".
    for (size_t i = 0; i < list.size(); ++i) s += (i ? "," : "") + formatNumber(list[i]);
    return s + ")";
}
std::string describe(const std::optional<engine::Vec2>& v) {
    return v ? "point:(" + formatNumber(v->x) + "," + formatNumber(v->y) + ")" : "none";
}
std::string describe(const std::optional<engine::Size>& v) {
    return v ? "size:" + formatNumber(v->width) + "x" + formatNumber(v->height) : "none";
}

/// "ConfigCSV: CSV parsed in %.2f seconds" with any time.
bool isParsedLine(const std::string& line) {
    const std::string prefix = "ConfigCSV: CSV parsed in ", suffix = " seconds";
    // The 4 is the length of the shortest time, such as 0.00. This check comes first because on a
    // shorter line the unsigned subtractions below could wrap round.
    if (line.size() < prefix.size() + suffix.size() + 4) return false;
    if (line.compare(0, prefix.size(), prefix) != 0) return false;
    if (line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const std::string time = line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
    const size_t dot = time.find('.');
    // There must be at least one digit before the dot and exactly two after it: in 0.03 the size
    // is 4 and the dot is at 1, which leaves 3 characters with the dot.
    if (dot == std::string::npos || dot == 0 || time.size() - dot != 3) return false;
    // The first character that is not a digit must be the dot itself, and none may follow it, so a
    // sign or a second dot is refused.
    return time.find_first_not_of("0123456789", 0) == dot &&
           time.find_first_not_of("0123456789", dot + 1) == std::string::npos;
}

}  // namespace

TEST(ConfigCSVParsing, SplitsLinesAndFieldsAsWritten) {
    struct SplitCase {
        const char* text;
        std::vector<std::string> lines;
    };
    // A pair of line feeds folds into one before the text is split. Three become two breaks with
    // one empty line between them, and four become two pairs and so also two breaks.
    const SplitCase splits[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\n", {"a", "b", ""}},      // the text after the last line feed is a line
        {"a\n\nb", {"a", "b"}},          // one blank line disappears
        {"a\n\n\nb", {"a", "", "b"}},    // three line feeds leave one empty line
        {"a\n\n\n\nb", {"a", "", "b"}},  // pairs fold without overlap
        {"", {""}},
    };
    for (const auto& c : splits) {
        EXPECT_EQ(ConfigCSV::splitLines(c.text), c.lines) << "text: " << c.text;
    }

    struct FieldCase {
        const char* line;
        char separator;
        std::vector<std::string> fields;
    };
    // A separator at the very end opens no further field, so "word," has one field and "word,,"
    // has two. A quote opens a quoted field only as the field's first character; after a blank it
    // is ordinary text, and the comma behind it splits.
    const FieldCase fields[] = {
        {"word,", ',', {"word"}},
        {"word,,", ',', {"word", ""}},
        {",a", ',', {"", "a"}},
        {"a,,b", ',', {"a", "", "b"}},
        {"", ',', {}},
        {" a , b ", ',', {" a ", " b "}},  // trimming is the reader's job, not the parser's
        {R"("say ""hi""",x)", ',', {R"(say "hi")", "x"}},
        {R"("1,2",3)", ',', {"1,2", "3"}},
        {R"("a",)", ',', {"a"}},
        {R"("")", ',', {""}},
        {R"("""")", ',', {"\""}},
        {R"(ab"c,d)", ',', {"ab\"c", "d"}},  // a quote inside a field is an ordinary character
        {R"( "a,b")", ',', {" \"a", "b\""}},
        {"a;b,c", ';', {"a", "b,c"}},
    };
    for (const auto& c : fields) {
        EXPECT_EQ(ConfigCSV::parseCSVLine(c.line, c.separator), c.fields) << "line: " << c.line;
    }
}

TEST(ConfigCSVParsing, CallbackReceivesTheFieldsBeforeTheyAreReturned) {
    std::vector<std::string> seen;
    // The callback gets the parser's own list by reference, so the "c" it appends appears in the
    // result. The copy taken before that shows what the parser had found.
    auto result = ConfigCSV::parseCSVLine("a,b", ',', [&](std::vector<std::string>& f) {
        seen = f;
        f.push_back("c");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(result, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ConfigCSVTest, LookupsFollowTheFileAndTheDeviceClass) {
    enum class Kind { Text, Number, Point, Size };
    struct Case {
        const char* name;
        const char* csv;
        DeviceClass deviceClass;
        Kind kind;
        const char* key;
        const char* expected;
        // Rows leave this out and so skip the header; only the last row of the table turns it off.
        bool ignoreHeader = true;
    };
    using D = DeviceClass;
    // Fields count from 1 with the key as the first. If a device's own field is absent or blank,
    // the lookup falls back to field 2 and not to the nearest one: "k,a,b" gives the IPad "a" and
    // not "b". A blank field 2 has nothing behind it and comes back as an empty text.
    const Case cases[] = {
        {"carriage return line feed", "key,a\r\nname,x,y,z\r\nother,1\r\n", D::IPhone5, Kind::Text, "name",
         "text:y"},
        {"doubled quote", "h\nquote,\"say \"\"hi\"\"\"\n", D::IPhone4, Kind::Text, "quote",
         "text:say \"hi\""},
        {"quoted commas", "h\nlist,\"a, b\",c\n", D::IPhone5, Kind::Text, "list", "text:c"},
        {"quoted commas stay one field", "h\nlist,\"a, b\",c\n", D::IPhone4, Kind::Text, "list", "text:a, b"},
        {"one trailing comma", "h\nk,v,\n", D::IPhone5, Kind::Text, "k", "text:v"},
        {"two trailing commas", "h\nk,v,,\n", D::IPhone5, Kind::Text, "k", "text:v"},
        {"line begins with a comma", "h\n,v\n", D::IPhone4, Kind::Text, "", "text:v"},
        {"blanks around the key", "h\n  banner ad  , id1 \n", D::IPhone4, Kind::Text, "banner ad",
         "text:id1"},
        {"case counts", "h\nbanner ad,id1\n", D::IPhone4, Kind::Text, "Banner ad", "none"},
        {"missing key", "h\nk,v\n", D::IPhone4, Kind::Text, "x", "none"},
        {"iphone4 takes field 2", "h\nk,a,b,c\n", D::IPhone4, Kind::Text, "k", "text:a"},
        {"iphone5 takes field 3", "h\nk,a,b,c\n", D::IPhone5, Kind::Text, "k", "text:b"},
        {"ipad takes field 4", "h\nk,a,b,c\n", D::IPad, Kind::Text, "k", "text:c"},
        {"ipad with three fields", "h\nk,a,b\n", D::IPad, Kind::Text, "k", "text:a"},
        {"ipad with an empty fourth field", "h\nk,a,b,,x\n", D::IPad, Kind::Text, "k", "text:a"},
        {"ipad with a blank fourth field", "h\nk,a,b,  \n", D::IPad, Kind::Text, "k", "text:a"},
        {"no field 2", "h\nk\n", D::IPad, Kind::Text, "k", "none"},
        {"empty field 2 is an empty text", "h\nk,,b\n", D::IPhone4, Kind::Text, "k", "text:"},
        {"number list", "h\nn,\"1, 2\"\n", D::IPhone4, Kind::Number, "n", "list:(1,2)"},
        {"single number", "h\nn,7\n", D::IPhone4, Kind::Number, "n", "number:7"},
        {"decimal number", "h\nn,-2.5e1\n", D::IPhone4, Kind::Number, "n", "number:-25"},
        {"empty text is an empty list", "h\nn,,\n", D::IPhone4, Kind::Number, "n", "list:()"},
        {"word is no number", "h\nn,abc\n", D::IPhone4, Kind::Number, "n", "none"},
        {"hexadecimal is no number", "h\nn,0x10\n", D::IPhone4, Kind::Number, "n", "none"},
        {"list leaves out words", "h\nn,\"1,abc,2\"\n", D::IPhone4, Kind::Number, "n", "list:(1,2)"},
        {"missing key has no number", "h\nn,7\n", D::IPhone4, Kind::Number, "m", "none"},
        {"point from one number", "h\np,3\n", D::IPhone4, Kind::Point, "p", "none"},
        {"point from two numbers", "h\np,\"3, 4\"\n", D::IPhone4, Kind::Point, "p", "point:(3,4)"},
        {"point from three numbers", "h\np,\"1,2,3\"\n", D::IPhone4, Kind::Point, "p", "none"},
        {"point per device", "h\np,\"1,2\",,\"5,6\"\n", D::IPad, Kind::Point, "p", "point:(5,6)"},
        {"size", "h\ns,\"640,960\",\"640,1136\"\n", D::IPhone5, Kind::Size, "s", "size:640x1136"},
        {"size from one number", "h\ns,640\n", D::IPhone5, Kind::Size, "s", "none"},
        {"empty line in the middle", "h\na,1\n\n\nb,2\n", D::IPhone4, Kind::Text, "b", "text:2"},
        {"empty line has no key", "h\na,1\n\n\nb,2\n", D::IPhone4, Kind::Text, "", "none"},
        {"header key is not found", "key,a\nk,1\n", D::IPhone4, Kind::Text, "key", "none"},
        {"header key found further down", "key,a\nkey,b\n", D::IPhone4, Kind::Text, "key", "text:b"},
        {"header matches without ignoreHeader", "key,a\nkey,b\n", D::IPhone4, Kind::Text, "key", "text:a",
         false},
    };
    for (const auto& c : cases) {
        auto reader = read(c.csv, c.deviceClass);
        // Set after the file has been read and still in time, because the header stays among the
        // rows and is left out only at lookup.
        reader->ignoreHeader = c.ignoreHeader;
        std::string got;
        switch (c.kind) {
            case Kind::Text:
                got = describe(reader->string(c.key));
                break;
            case Kind::Number:
                got = describe(reader->number(c.key));
                break;
            case Kind::Point:
                got = describe(reader->point(c.key));
                break;
            case Kind::Size:
                got = describe(reader->size(c.key));
                break;
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(ConfigCSVTest, CarriageReturnLineFeedGivesTheSameRowsAsLineFeed) {
    auto lf = read("key,a,b\nbanner ad, x ,y\n\"q,1\",\"2\"\n", DeviceClass::IPhone4);
    auto crlf = read("key,a,b\r\nbanner ad, x ,y\r\n\"q,1\",\"2\"\r\n", DeviceClass::IPhone4);
    EXPECT_EQ(crlf->rows(), lf->rows());
    // The blanks around x are gone here although the line parser keeps them, so the reader does
    // the trimming.
    EXPECT_EQ(lf->rows()[1], (ConfigCSV::Row{"banner ad", "x", "y"}));
}

TEST_F(ConfigCSVTest, EmptyLinesAreRowsWithoutFields) {
    auto reader = read("h\na,1\n\n\nb,2\n", DeviceClass::IPhone4);
    // header, a, the empty line left by three line feeds, b, and the empty last line
    ASSERT_EQ(reader->rows().size(), 5u);
    // An empty line stays as a row without any field, so code that goes through rows() must not
    // assume that a key is present.
    EXPECT_TRUE(reader->rows()[2].empty());
    // The whole row comes back with its key in front, and an unknown key gives an empty row
    // instead of an error.
    EXPECT_EQ(reader->line("b"), (ConfigCSV::Row{"b", "2"}));
    EXPECT_TRUE(reader->line("nothing").empty());
}

TEST_F(ConfigCSVTest, KeyContainsLookupsKeepFileOrderAndSkipRowsWithoutValue) {
    const char* csv =
        "key,iphone4,iphone5,ipad,p4,p5,pad\n"
        "title pos,Hello,,Tablet,\"10,20\",,\"30,40\"\n"
        "button pos,Go,,,\"1,2\"\n"
        "label pos\n"
        "other,x\n"
        "count pos,\"5,6\"\n";
    // Each reader keeps the device class it was created with, so both can be compared side by side
    // over the same text.
    auto phone = read(csv, DeviceClass::IPhone5);
    auto pad = read(csv, DeviceClass::IPad);

    auto lines = phone->linesKeyContains("pos");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0][0], "title pos");
    EXPECT_EQ(lines[2], (ConfigCSV::Row{"label pos"}));
    EXPECT_EQ(lines[3][0], "count pos");
    EXPECT_TRUE(phone->linesKeyContains("key").empty());  // only the header holds it

    // The IPhone5 field of "title pos" is empty, so "Hello" comes from field 2. "label pos" has no
    // value and is left out, so positions in this list do not match those in linesKeyContains().
    EXPECT_EQ(phone->stringKeyContains("pos"), (std::vector<std::string>{"Hello", "Go", "5,6"}));
    EXPECT_EQ(pad->stringKeyContains("pos"), (std::vector<std::string>{"Tablet", "Go", "5,6"}));
    // "Hello" and "Go" are no numbers, "label pos" has no value: only the list remains.
    ASSERT_EQ(phone->numberKeyContains("pos").size(), 1u);
    // Wrapped in an optional only to reach the describe() overload for numbers.
    EXPECT_EQ(describe(std::optional(phone->numberKeyContains("pos")[0])), "list:(5,6)");
    EXPECT_EQ(phone->pointKeyContains("pos"), (std::vector<engine::Vec2>{{5, 6}}));
    EXPECT_EQ(phone->sizeKeyContains("count"), (std::vector<engine::Size>{{5, 6}}));

    using SC = ConfigCSV::StringCoord;
    // Texts stand in fields 2 to 4 and coordinates in fields 5 to 7, in the same device order and
    // with the same fallback. The IPhone5 coordinate is empty here, so it takes (10,20) from field
    // 5, while the IPad reads (30,40) from field 7.
    EXPECT_EQ(phone->stringCoord("title pos"), (SC{"Hello", engine::Vec2(10, 20)}));
    EXPECT_EQ(pad->stringCoord("title pos"), (SC{"Tablet", engine::Vec2(30, 40)}));
    EXPECT_EQ(phone->stringCoord("missing"), (SC{}));
    // Unlike stringKeyContains(), this keeps a row without values as an empty pair, and text and
    // coordinate may be missing separately.
    EXPECT_EQ(pad->stringCoordKeyContains("pos"), (std::vector<SC>{{"Tablet", engine::Vec2(30, 40)},
                                                                   {"Go", engine::Vec2(1, 2)},
                                                                   {std::nullopt, std::nullopt},
                                                                   {"5,6", std::nullopt}}));
}

TEST_F(ConfigCSVTest, ValuesFollowTheCurrentDeviceClassByDefault) {
    setCurrentDeviceClass(DeviceClass::IPad);
    serve({{"test.csv", "h\nk,a,b,c\n"}});
    // No device class is passed, so the one set above applies and the IPad's field 4 is read.
    EXPECT_EQ(ConfigCSV::create("test.csv")->string("k"), "c");
}

TEST_F(ConfigCSVTest, ReadingLogsTheLineCountAndTheProcessorTime) {
    // Must exist before the file is read, since it is to hold the lines written during the
    // reading.
    engine::LogCapture capture;
    // There is no line feed at the end, so three lines are counted; with one, the empty text after
    // it would be a fourth.
    read("key,a\nk,1\nm,2", DeviceClass::IPhone4);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "total 3 CSV lines in file test.csv");
    // The time differs from run to run, so only the shape of the line is checked.
    EXPECT_TRUE(isParsedLine(capture.lines()[1])) << capture.lines()[1];
}

TEST_F(ConfigCSVTest, MalformedQuotedFieldFailsReadingWithTheLineNamed) {
    struct Case {
        const char* csv;
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"key,a\nk,\"abc\"x,2\n", R"(k,"abc"x,2)",
         "ConfigCSV: malformed quoted field in line 2 of test.csv: the closing quote at column 7 is followed "
         "by 'x' instead of the separator or the end of the line"},
        {"key,a\nk,1\nm,\"abc\n", R"(m,"abc)",
         "ConfigCSV: malformed quoted field in line 3 of test.csv: the quoted field starting at column 3 is "
         "never closed"},
    };
    for (const auto& c : cases) {
        // The parser sees a single line and throws by itself; the file name and the line number
        // can only be added by the reader, which is tested below.
        EXPECT_THROW(ConfigCSV::parseCSVLine(c.line), std::runtime_error) << c.line;

        engine::LogCapture capture;
        std::shared_ptr<ConfigCSV> reader;
        // The start-up reads the file under the error guard, which logs the error and goes on.
        EXPECT_FALSE(engine::runGuarded([&] { reader = read(c.csv, DeviceClass::IPhone4); }));
        // The error leaves create() before anything is assigned, so no half-read reader gets out.
        EXPECT_EQ(reader, nullptr);
        bool logged = false;
        // Searched for inside the line, so the guard may put text of its own around the message.
        for (const auto& l : capture.lines()) logged |= l.find(c.message) != std::string::npos;
        EXPECT_TRUE(logged) << c.message;
        // The closing time line belongs to a complete reading and must not appear after a failure.
        EXPECT_EQ(capture.countPrefix("ConfigCSV: CSV parsed"), 0);
    }
}

TEST_F(ConfigCSVTest, MissingFileFailsReading) {
    serve({});
    // Caught by hand because the exact message matters as well as the type. If create() returns,
    // the line after it fails the test.
    try {
        ConfigCSV::create("app.csv");
        FAIL() << "reading a missing file succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ConfigCSV: cannot read file app.csv");
    }
}

TEST_F(ConfigCSVTest, ShippedAppCsvGivesEveryKeyOnEveryDeviceClass) {
    // Read in binary mode, so the line endings reach the reader just as they are in the file.
    std::ifstream in(SALON_SOURCE_DIR "/assets/app.csv", std::ios::binary);
    ASSERT_TRUE(in) << "assets/app.csv is missing";
    std::stringstream content;
    content << in.rdbuf();
    // The real content goes through the fake bridge, so the test does not depend on how a platform
    // finds its files.
    serve({{"app.csv", content.str()}});

    const char* keys[] = {"appstore id", "flurry key", "banner ad", "interstitial ad", "interstitial cp"};
    for (DeviceClass deviceClass : {DeviceClass::IPhone4, DeviceClass::IPhone5, DeviceClass::IPad}) {
        auto reader = ConfigCSV::create("app.csv", deviceClass);
        for (const char* key : keys) {
            auto value = reader->string(key);
            // A missing value stops the test here, before the next line looks into it.
            ASSERT_TRUE(value.has_value()) << key << " on " << deviceClassName(deviceClass);
            // An empty field 2 still counts as a value, so a key with nothing behind it is caught
            // only by this second check.
            EXPECT_FALSE(value->empty()) << key << " on " << deviceClassName(deviceClass);
        }
    }
}
