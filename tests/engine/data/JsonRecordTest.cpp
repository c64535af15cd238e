/*
 * Checks the conversion between a plain struct and JSON text, driven by a table that pairs member
 * names with member pointers. Most tests fill a Sample, write it with writeJson, read it into a
 * second Sample with readJson and compare the text or the members. Others feed in hand-written
 * JSON to see which members change, which input is refused and what the error says. The later
 * tests skip the text and hand parsed values to readFields and readField. The expected strings
 * follow the order and spelling of the table, so a change to the table has to be matched there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/data/JsonRecord.h"

namespace {

// A record shaped like the game's saved ones: scalars, texts and a map carried
// as two lists.
struct Sample {
    bool isDebug = false;
    std::string data_json;
    int gold = 0;
    float float_ver = 0.0f;
    std::string Supporter_name = "fairy";
    // The non-empty default lets a test see that a list absent from the input stays {0, -1, -1,
    // -1} and is not cleared.
    std::vector<int> Party_List{0, -1, -1, -1};
    // Keys and values share an index: keys {3, 7, 12} with values {5, 0, 1} pair 7 with 0. The
    // table lists them as two separate fields, so a read can replace one and leave the other.
    std::vector<int> rune_list_Keys;
    std::vector<int> rune_list_Vals;
    std::vector<std::string> rank_data;
};

const engine::FieldList<Sample>& sampleFields() {
    // A function-local static is built on first use and lives until the program ends, so the field
    // that a later test looks up with find() can be held by reference.
    static const engine::FieldList<Sample> fields{
        {"isDebug", &Sample::isDebug},
        {"data_json", &Sample::data_json},
        {"gold", &Sample::gold},
        {"float_ver", &Sample::float_ver},
        {"Supporter_name", &Sample::Supporter_name},
        {"Party_List", &Sample::Party_List},
        {"rune_list_Keys", &Sample::rune_list_Keys},
        {"rune_list_Vals", &Sample::rune_list_Vals},
        {"rank_data", &Sample::rank_data},
    };
    return fields;
}

TEST(JsonRecord, WritesEveryFieldInDeclarationOrder) {
    Sample sample;
    sample.gold = 9999999;
    // 0.32f is really 0.3199999928..., so the expected 0.32 shows that the digits are chosen for
    // single precision and not after widening to double.
    sample.float_ver = 0.32f;
    sample.rune_list_Keys = {3, 7, 12};
    sample.rune_list_Vals = {5, 0, 1};
    // Comparing the whole text also pins that no spaces are written and that empty texts and lists
    // appear as "" and [] instead of being left out.
    EXPECT_EQ(engine::writeJson(sample, sampleFields()),
              "{\"isDebug\":false,\"data_json\":\"\",\"gold\":9999999,\"float_ver\":0.32,"
              "\"Supporter_name\":\"fairy\",\"Party_List\":[0,-1,-1,-1],\"rune_list_Keys\":[3,7,12],"
              "\"rune_list_Vals\":[5,0,1],\"rank_data\":[]}");
}

TEST(JsonRecord, TextsAreEscapedSoNoRawLineFeedAppears) {
    Sample sample;
    // Mixes characters that JSON requires to be escaped (line feed, quote, backslash, tab, control
    // byte 1) with multi-byte UTF-8, which may stand as it is.
    sample.Supporter_name = "line\nbreak \"quoted\" back\\slash \t\x01 フェアリー \xC2\xA5";
    sample.rank_data = {"a\nb", "EOF"};
    const std::string text = engine::writeJson(sample, sampleFields());
    // The output may hold a backslash followed by n, but not the line feed byte itself, so a
    // written record stays on one line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("\\n"), std::string::npos);

    Sample back;
    ASSERT_TRUE(engine::readJson(text, sampleFields(), back));
    EXPECT_EQ(back.Supporter_name, sample.Supporter_name);
    EXPECT_EQ(back.rank_data, sample.rank_data);
}

// Plain texts skip the escaper; every byte must still come out as the escaper writes it.
TEST(JsonRecord, EveryByteIsWrittenAsTheJsonLibraryEscapesIt) {
    using Json = nlohmann::ordered_json;
    // The slash and byte 0x7f need no escape, while tab, quote and backslash do. The loop then
    // puts each byte from 1 to 255 between x and y; from 128 up such a lone byte is invalid UTF-8,
    // so replacement is covered as well.
    std::vector<std::string> texts = {"",      "plain", "a/b",    "~",         "\x7f",
                                      "tab\t", "q\"",   "back\\", "フェアリー"};
    for (int byte = 1; byte < 256; ++byte)
        texts.push_back("x" + std::string(1, static_cast<char>(byte)) + "y");
    for (const std::string& text : texts) {
        Sample sample;
        sample.Supporter_name = text;
        sample.rank_data = {text};
        // The -1 asks for compact output, false leaves non-ASCII text unescaped, and replace puts
        // U+FFFD where the default handler would throw on invalid UTF-8.
        const std::string expected = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
        const std::string written = engine::writeJson(sample, sampleFields());
        // The name in front and the comma or bracket behind fix both ends of the value, so a stray
        // or missing byte at either end fails. The same text goes through a single text and a list
        // item.
        EXPECT_NE(written.find("\"Supporter_name\":" + expected + ","), std::string::npos) << written;
        EXPECT_NE(written.find("\"rank_data\":[" + expected + "]"), std::string::npos) << written;
    }
}

TEST(JsonRecord, InvalidUtf8IsReplacedSoTheOutputStaysReadable) {
    Sample sample;
    // Byte 0xFF cannot occur in valid UTF-8, and the reader refuses such input. The writer
    // therefore puts U+FFFD in its place, which reads back as the three bytes EF BF BD.
    sample.Supporter_name = "ok\xFF";
    Sample back;
    ASSERT_TRUE(engine::readJson(engine::writeJson(sample, sampleFields()), sampleFields(), back));
    EXPECT_EQ(back.Supporter_name, "ok\xEF\xBF\xBD");
}

TEST(JsonRecord, FloatsUseTheShortestSinglePrecisionFormAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // Whole numbers lose their fraction, but negative zero keeps its .0, because a bare -0 could
    // be parsed as the integer 0 and lose its sign. The smallest subnormal, 1e-45, and the largest
    // finite float cover the ends of the range.
    const Case cases[] = {{0.32f, "0.32"},
                          {1.0f, "1"},
                          {1.2f, "1.2"},
                          {0.9f, "0.9"},
                          {-0.0f, "-0.0"},
                          {1e-45f, "1e-45"},
                          {7.038531e-26f, "7.038531e-26"},
                          {std::numeric_limits<float>::max(), "3.4028235e+38"}};
    for (const Case& c : cases) {
        Sample sample;
        sample.float_ver = c.value;
        const std::string text = engine::writeJson(sample, sampleFields());
        // The comma closes the match, so an expected 1 is not found inside 1.2.
        EXPECT_NE(text.find(std::string("\"float_ver\":") + c.text + ","), std::string::npos) << text;
        Sample back;
        ASSERT_TRUE(engine::readJson(text, sampleFields(), back)) << c.text;
        // Bytes are compared because == treats -0.0 and 0.0 as equal and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&back.float_ver, &c.value, sizeof(float)), 0) << c.text;
    }
    Sample sample;
    // JSON has no way to write NaN, so it goes out as 0 and the text stays parseable.
    sample.float_ver = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(engine::writeJson(sample, sampleFields()).find("\"float_ver\":0,"), std::string::npos);
}

TEST(JsonRecord, ReadingOverAnObjectKeepsAbsentMembersAndIgnoresUnknownOnes) {
    Sample sample;
    sample.gold = 500;
    sample.Supporter_name = "Lumi";
    sample.rune_list_Keys = {1};
    // future_field is not in the table, so it is skipped with all its nesting, even the null that
    // would be refused for a known member such as gold.
    ASSERT_TRUE(
        engine::readJson(R"({"gold":12,"future_field":{"deep":[1,2,{"x":null}]},"rune_list_Vals":[4]})",
                         sampleFields(), sample));
    EXPECT_EQ(sample.gold, 12);
    EXPECT_EQ(sample.Supporter_name, "Lumi");
    EXPECT_EQ(sample.rune_list_Keys, std::vector<int>{1});
    EXPECT_EQ(sample.rune_list_Vals, std::vector<int>{4});
    EXPECT_EQ(sample.Party_List, (std::vector<int>{0, -1, -1, -1}));
}

TEST(JsonRecord, ANewObjectReadBackEqualsTheOneWritten) {
    Sample sample;
    sample.isDebug = true;
    // The smallest int is written as a subtraction because the literal 2147483648 does not fit an
    // int and the minus sign applies only after it.
    sample.gold = -2147483647 - 1;
    sample.float_ver = 2.0f;
    sample.data_json = "{\"nested\":\"text\"}";
    sample.Party_List = {3, 0, -1, -1};
    sample.rank_data = {"", "x"};
    Sample back;
    // Differs from the "fairy" in the sample, so the test fails if the read does not overwrite it.
    back.Supporter_name = "other";
    ASSERT_TRUE(engine::readJson(engine::writeJson(sample, sampleFields()), sampleFields(), back));
    // Sample has no equality operator, so the two records are compared through their written form.
    EXPECT_EQ(engine::writeJson(back, sampleFields()), engine::writeJson(sample, sampleFields()));
}

TEST(JsonRecord, MalformedInputIsRefusedWithAMessageAndChangesNothing) {
    struct Case {
        const char* text;
        const char* message_part;
    };
    // 2147483648 and -2147483649 lie one step outside the int range, and 18446744073709551615
    // would turn into -1 if it were simply cut to 32 bits. 3.0 is refused although its value is
    // whole, and 1e39 exceeds the largest float, about 3.4e38. In lists the error path ends with
    // the index, so [0, 1.5] gives /Party_List/1.
    const Case cases[] = {
        {R"({"gold": 1e40})", "/gold"},
        {R"({"gold": "x"})", "/gold"},
        {R"({"gold": 3.0})", "/gold"},
        {R"({"gold": 2147483648})", "/gold"},
        {R"({"gold": -2147483649})", "/gold"},
        {R"({"gold": 18446744073709551615})", "/gold"},
        {R"({"gold": null})", "/gold"},
        {R"({"gold": true})", "/gold"},
        {R"({"float_ver": 1e39})", "/float_ver"},
        {R"({"float_ver": "0.32"})", "/float_ver"},
        {R"({"isDebug": 1})", "/isDebug"},
        {R"({"Supporter_name": 5})", "/Supporter_name"},
        {R"({"Party_List": [0, 1.5]})", "/Party_List/1"},
        {R"({"Party_List": 0})", "/Party_List"},
        {R"({"rank_data": ["a", 1]})", "/rank_data/1"},
        {R"({"gold": 1,})", "malformed JSON"},
        {R"({"gold": 1} trailing)", "malformed JSON"},
        {R"([1, 2])", "expected an object"},
        {"", "malformed JSON"},
        {"{\"Supporter_name\": \"\xFF\"}", "malformed JSON"},
        {"{\"Supporter_name\": \"raw\nline\"}", "malformed JSON"},
    };
    for (const Case& c : cases) {
        Sample sample;
        // Neither value is a default or appears in the inputs, so a partial write or a reset would
        // show.
        sample.gold = 77;
        sample.float_ver = 0.5f;
        const std::string text = c.text;
        const engine::JsonResult result = engine::readJson(text, sampleFields(), sample);
        EXPECT_FALSE(result.ok) << text;
        EXPECT_NE(result.error.find(c.message_part), std::string::npos) << text << " -> " << result.error;
        EXPECT_EQ(sample.gold, 77) << text;
        EXPECT_EQ(sample.float_ver, 0.5f) << text;
    }
}

TEST(JsonRecord, ParseErrorsGiveThePositionButNeverQuoteTheText) {
    Sample sample;
    const engine::JsonResult result =
        engine::readJson(R"({"www_user_password":"hunter22secret" "gold":1})", sampleFields(), sample);
    ASSERT_FALSE(result.ok);
    EXPECT_NE(result.error.find("near byte"), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find("hunter22"), std::string::npos) << result.error;
}

TEST(JsonRecord, AFailedReadLeavesEveryMemberAsItWas) {
    Sample sample;
    sample.Supporter_name = "Lumi";
    // The first two members are valid and the bad item comes last. A reader that assigned as it
    // went would already have changed the name and gold, so values must be held back until the
    // whole object has passed.
    const engine::JsonResult result = engine::readJson(
        R"({"Supporter_name":"changed","gold":5,"Party_List":[1,"x"]})", sampleFields(), sample);
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(sample.Supporter_name, "Lumi");
    EXPECT_EQ(sample.gold, 0);
}

TEST(JsonRecord, SizeAndDepthAreCapped) {
    Sample sample;
    engine::JsonLimits limits;
    limits.maxBytes = 64;
    // The text is 14 + 100 + 2 = 116 bytes long, over the limit of 64.
    const std::string long_text = "{\"data_json\":\"" + std::string(100, 'a') + "\"}";
    EXPECT_FALSE(engine::readJson(long_text, sampleFields(), sample, {}, limits).ok);

    // No limits are passed, so the default depth cap applies. The member x is not in the table,
    // which shows that nesting is counted in skipped values too.
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const engine::JsonResult result = engine::readJson(deep, sampleFields(), sample);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("deeper"), std::string::npos);

    // Brackets inside texts are not nesting.
    const std::string brackets = "{\"data_json\":\"" + std::string(200, '[') + "\\\"{\"}";
    // The escaped quote must not be taken for the end of the text, or the brace after it would
    // count as nesting.
    ASSERT_TRUE(engine::readJson(brackets, sampleFields(), sample));
    EXPECT_EQ(sample.data_json, std::string(200, '[') + "\"{");
}

TEST(JsonRecord, ParsedObjectsCanBeReadWithAPathAndUnknownMembersRejected) {
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(R"({"gold": 3, "sped": 2})");
    Sample sample;
    ASSERT_TRUE(engine::readFields(object, sampleFields(), sample, "/objects/3/components/0"));
    EXPECT_EQ(sample.gold, 3);

    sample.gold = 0;
    engine::JsonReadOptions strict;
    // The lenient read above ignored "sped". Now it refuses the whole object, so gold stays 0
    // although its own value is valid.
    strict.rejectUnknownMembers = true;
    engine::JsonResult result =
        engine::readFields(object, sampleFields(), sample, "/objects/3/components/0", strict);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "/objects/3/components/0: unknown field \"sped\"");
    EXPECT_EQ(sample.gold, 0);

    result =
        engine::readFields(nlohmann::ordered_json::parse(R"({"gold": "3"})"), sampleFields(), sample, "/o/1");
    // The member's name is appended to the path the caller gave: /o/1 becomes /o/1/gold.
    EXPECT_EQ(result.error, "/o/1/gold: expected a whole number from -2147483648 to 2147483647");
    EXPECT_FALSE(engine::readFields(nlohmann::ordered_json::array(), sampleFields(), sample, "/o").ok);
}

TEST(JsonRecord, OneFieldCanBeSetFromAParsedValue) {
    Sample sample;
    const engine::Field<Sample>& gold = *sampleFields().find("gold");
    ASSERT_TRUE(engine::readField(nlohmann::ordered_json(42), gold, sample, "/objects/0/components/1/gold"));
    EXPECT_EQ(sample.gold, 42);
    const engine::JsonResult result =
        engine::readField(nlohmann::ordered_json(4.5), gold, sample, "/objects/0/components/1/gold");
    // rfind from position 0 is a prefix test. readField uses the caller's path as it stands, while
    // readFields adds the member's name to it.
    EXPECT_EQ(result.error.rfind("/objects/0/components/1/gold: ", 0), 0u) << result.error;
    EXPECT_EQ(sample.gold, 42);
    ASSERT_TRUE(engine::readField(nlohmann::ordered_json::parse(R"(["a","b"])"),
                                  *sampleFields().find("rank_data"), sample, "/x"));
    EXPECT_EQ(sample.rank_data, (std::vector<std::string>{"a", "b"}));
}

TEST(FieldList, FindsFieldsByExactNameWithTheirKind) {
    // This has to be an ASSERT, because the next line dereferences the result.
    ASSERT_NE(sampleFields().find("gold"), nullptr);
    EXPECT_EQ(sampleFields().find("gold")->kind(), engine::FieldKind::Int);
    EXPECT_EQ(sampleFields().find("rank_data")->kind(), engine::FieldKind::TextList);
    EXPECT_EQ(sampleFields().find("Gold"), nullptr);
}

}  // namespace
