/*
 * Checks that the event reader, stageFlatText, is a pure shortcut for the tree reader,
 * stageTextFromTree. Both turn a JSON text into staged entries, a field index with a value, and
 * stageText combines them. The tree reader's answer is the measure, so the long lists of texts
 * carry no expected results: the event reader may decline a text, but what it takes on has to be
 * accepted by the tree reader with the same entries in the same order. The texts come from written
 * records, from a list of edge cases and from random damage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/data/JsonRecord.h"

namespace {

using engine::FieldKind;
using engine::JsonLimits;
using engine::JsonReadOptions;
using engine::JsonResult;
using engine::json_detail::FieldSpec;
using engine::json_detail::Staged;
using engine::json_detail::StagedField;

struct Record {
    int gold = 7;
    float speed = 1.5f;
    bool flag = false;
    std::string name = "knight";
    std::vector<int> list{1, 2, 3};
    std::vector<std::string> texts{"a", "b"};
};

// The position in this list is the index that staged entries carry, from 0 for gold to 5 for
// texts, so reordering it changes which entry means which member.
const engine::FieldList<Record>& recordFields() {
    static const engine::FieldList<Record> fields{
        {"gold", &Record::gold}, {"speed", &Record::speed}, {"flag", &Record::flag},
        {"name", &Record::name}, {"list", &Record::list},   {"texts", &Record::texts},
    };
    return fields;
}

const std::vector<FieldSpec>& recordSpecs() {
    static const std::vector<FieldSpec> specs = engine::json_detail::specsOf(recordFields());
    return specs;
}

// Floats compare by their bits so -0 and 0 stay apart.
bool sameValue(const Staged& a, const Staged& b) {
    // Checked first, because std::get<float>(b) throws when the two hold different alternatives.
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return std::memcmp(x, &y, sizeof y) == 0;
    }
    return a == b;
}

// Prints field index and variant alternative for failure messages; an entry for field 3 holding
// alternative 2 comes out as "3:2 ".
std::string describe(const std::vector<StagedField>& staged) {
    std::string out;
    for (const StagedField& entry : staged)
        out += std::to_string(entry.index) + ":" + std::to_string(entry.value.index()) + " ";
    return out;
}

// Reads the text every way and checks that the event reader only takes on what
// the tree reader accepts, staging the same values in the same order, and that
// the combined reader answers exactly as the tree reader does.
void expectSameReading(const std::string& text, const std::vector<FieldSpec>& specs,
                       const JsonReadOptions& options, const JsonLimits& limits) {
    SCOPED_TRACE("text: " + text + (options.rejectUnknownMembers ? " (strict)" : "") + " depth " +
                 std::to_string(limits.maxDepth) + " bytes " + std::to_string(limits.maxBytes));
    std::vector<StagedField> tree;
    const JsonResult treeResult = engine::json_detail::stageTextFromTree(text, specs, options, limits, tree);
    std::vector<StagedField> flat;
    const bool flatTaken = engine::json_detail::stageFlatText(text, specs, options, limits, flat);
    std::vector<StagedField> combined;
    const JsonResult combinedResult = engine::json_detail::stageText(text, specs, options, limits, combined);

    EXPECT_EQ(combinedResult.ok, treeResult.ok);
    EXPECT_EQ(combinedResult.error, treeResult.error);
    // Declining is allowed for a text of any form, but it must leave nothing staged, since half a
    // reading could end up mixed with the tree reader's entries.
    if (!flatTaken) {
        EXPECT_TRUE(flat.empty());
    } else {
        ASSERT_TRUE(treeResult.ok) << treeResult.error;
    }
    if (!treeResult.ok) return;
    for (const std::vector<StagedField>* staged : {&flat, &combined}) {
        if (staged == &flat && !flatTaken) continue;
        // Must stop on a mismatch, because the loop below indexes both lists by the length of
        // `tree`.
        ASSERT_EQ(staged->size(), tree.size()) << describe(*staged) << "vs " << describe(tree);
        for (std::size_t i = 0; i < tree.size(); ++i) {
            EXPECT_EQ((*staged)[i].index, tree[i].index) << "entry " << i;
            EXPECT_TRUE(sameValue((*staged)[i].value, tree[i].value)) << "entry " << i;
        }
    }
}

void expectSameReadingEveryWay(const std::string& text, const std::vector<FieldSpec>& specs) {
    // The defaults, a limit of 16 bytes, and depths of 0, 1 and 2 under 8u << 20 = 8388608 bytes.
    // With both strictness settings each text is read under ten combinations.
    const JsonLimits limits[] = {{}, {16, 64}, {8u << 20, 0}, {8u << 20, 1}, {8u << 20, 2}};
    for (const bool strict : {false, true}) {
        for (const JsonLimits& limit : limits) expectSameReading(text, specs, JsonReadOptions{strict}, limit);
    }
}

// Wraps `inner` in alternating arrays and objects, starting with an array: nested(3, "1") gives
// [{"k":[1]}]. The second loop runs backwards so that the brackets close in reverse order.
std::string nested(int levels, const std::string& inner) {
    std::string out;
    for (int i = 0; i < levels; ++i) out += (i % 2 == 0) ? "[" : "{\"k\":";
    out += inner;
    for (int i = levels - 1; i >= 0; --i) out += (i % 2 == 0) ? "]" : "}";
    return out;
}

TEST(JsonFastPath, TakesOnTheRecordsTheGameWrites) {
    Record record;
    record.name = "冒険者 \"七\"\n\\ \xC2\xA5";
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus applies.
    record.list = {0, -1, 2147483647, -2147483647 - 1};
    record.texts = {"", "フェアリー", "\t"};
    record.speed = -0.0f;
    const std::string text = engine::writeJson(record, recordFields());
    std::vector<StagedField> staged;
    EXPECT_TRUE(engine::json_detail::stageFlatText(text, recordSpecs(), {}, {}, staged));
    EXPECT_EQ(staged.size(), 6u);
    expectSameReadingEveryWay(text, recordSpecs());

    Record back;
    // Differs from the written 7, so the check below shows that the read really set it.
    back.gold = 99;
    ASSERT_TRUE(engine::readJson(text, recordFields(), back));
    EXPECT_EQ(back.gold, 7);
    EXPECT_EQ(back.name, record.name);
    EXPECT_EQ(back.list, record.list);
    EXPECT_EQ(back.texts, record.texts);
    // -0.0f equals 0.0f under ==, so the sign bit is what shows that the minus survived writing
    // and reading.
    EXPECT_TRUE(std::signbit(back.speed));
}

TEST(JsonFastPath, DeclinesWhatOnlyTheTreeReaderDecides) {
    // The event reader leaves these to the tree: a repeated member, nested values, a value of the
    // wrong kind, a root that is no object, text after the end and a list of mixed kinds.
    const char* declined[] = {
        R"({"gold":1,"gold":2})",  // the tree keeps the last value in the first place
        R"({"gold":{"a":1}})",    R"({"list":[[1]]})",   R"({"gold":"x"})", R"([1])",
        R"({"gold":1} x)",        R"({"list":[1,"2"]})",
    };
    for (const char* text : declined) {
        std::vector<StagedField> staged;
        EXPECT_FALSE(engine::json_detail::stageFlatText(text, recordSpecs(), {}, {}, staged)) << text;
        // In a text such as {"gold":1} x a good member comes before the trouble, so anything
        // staged for it has to be taken back.
        EXPECT_TRUE(staged.empty()) << text;
    }
}

TEST(JsonFastPath, TrickyTextsReadAsTheTreeReadsThem) {
    // Many entries sit on either side of a limit: 2147483647 is the largest int and 2147483648 one
    // too many, 3.4028235e38 is about the largest float, and 18446744073709551616 is one more than
    // 64 unsigned bits hold. In the nesting group the outer object adds a level, so nested(62,
    // "1") makes 63 levels and nested(63, "1") makes 64. Brackets inside a quoted text are no
    // nesting at all.
    const std::string cases[] = {
        "",
        " ",
        "{}",
        "[]",
        "1",
        "\"x\"",
        "null",
        "{",
        "}",
        "{\"gold\":1}}",
        "{\"gold\":1,}",
        "{\"gold\":1} x",
        "{\"gold\":1}\n",
        "\xEF\xBB\xBF{\"gold\":1}",
        "{\"gold\":1 /*c*/}",
        "{\"gold\" : 1 , \"flag\" : true }",
        // texts and escapes
        R"({"name":"a\n\t\"\\\/\u00e9\ud83d\ude00"})",
        R"({"name":"\ud800"})",
        R"({"name":"\udc00x"})",
        R"({"name":"\u0000"})",
        "{\"name\":\"\xff\"}",
        "{\"name\":\"\xc0\xaf\"}",
        "{\"name\":\"\xe3\x81\"}",
        "{\"name\":\"a\nb\"}",
        R"({"name":"\x"})",
        R"({"texts":["\u3042","",  "\ud83d\ude00"]})",
        "{\"gold\\u0000\":1}",
        R"({"gol\u0064":5})",
        // numbers
        R"({"gold":-0})",
        R"({"speed":-0})",
        R"({"speed":-0.0})",
        R"({"speed":1e40})",
        R"({"gold":1e40})",
        R"({"gold":3.0})",
        R"({"gold":3e0})",
        R"({"speed":3})",
        R"({"gold":2147483647})",
        R"({"gold":2147483648})",
        R"({"gold":-2147483648})",
        R"({"gold":-2147483649})",
        R"({"gold":18446744073709551615})",
        R"({"gold":18446744073709551616})",
        R"({"speed":18446744073709551615})",
        R"({"gold":-9223372036854775809})",
        R"({"speed":1e400})",
        R"({"speed":3.4028235e38})",
        R"({"speed":3.4028236e38})",
        R"({"speed":-3.4028236e38})",
        R"({"speed":7.038531e-26})",
        R"({"speed":1e-50})",
        R"({"gold":01})",
        R"({"gold":+1})",
        R"({"gold":.5})",
        R"({"speed":1.})",
        R"({"gold":-})",
        R"({"list":[2147483648]})",
        R"({"list":[-2147483648,0,-0]})",
        // kinds
        R"({"flag":1})",
        R"({"flag":"true"})",
        R"({"flag":true,"flag":false})",
        R"({"name":1})",
        R"({"list":5})",
        R"({"list":[1.0]})",
        R"({"list":["1"]})",
        R"({"texts":[1]})",
        R"({"texts":"a"})",
        R"({"list":[],"texts":[]})",
        R"({"gold":null})",
        R"({"list":[null]})",
        R"({"texts":[null]})",
        R"({"list":{}})",
        R"({"list":[{}]})",
        R"({"texts":[[]]})",
        R"({"list":[1,[2]]})",
        // unknown and repeated members
        R"({"zzz":1,"gold":2})",
        R"({"gold":2,"zzz":null})",
        R"({"zzz":{"a":[1,{"b":[]}]},"gold":2})",
        R"({"zzz":[[[]]],"list":[4]})",
        R"({"zzz":1,"zzz":2})",
        R"({"gold":1,"gold":2})",
        R"({"gold":"x","gold":2})",
        R"({"gold":2,"gold":"x"})",
        R"({"gold":1,"name":"a","gold":2})",
        R"({"list":[1],"list":[]})",
        R"({"Gold":1})",
        R"({"":1})",
        // nesting
        "{\"zzz\":" + nested(62, "1") + "}",
        "{\"zzz\":" + nested(63, "1") + "}",
        "{\"zzz\":" + nested(64, "[]") + "}",
        "{\"zzz\":\"[[[[[[[\"}",
        "{\"zzz\":\"\\\"[[[[\"}",
        "{\"list\":" + nested(3, "1") + "}",
        "{\"gold\":1," + nested(70, "") + "}",
        // broken early, nested too deep later: the depth check speaks first
        "{\"gold\":1 x" + nested(70, "1") + "}",
        nested(80, "1"),
    };
    for (const std::string& text : cases) expectSameReadingEveryWay(text, recordSpecs());
}

// A list naming one member twice: both readers use the first field of that name.
TEST(JsonFastPath, RepeatedFieldNamesUseTheFirstField) {
    // "gold" is field 0 as an int and field 2 as a float. The later one must not be picked, even
    // when another member comes first or the value is 2.5.
    const std::vector<FieldSpec> specs{{"gold", FieldKind::Int},
                                       {"name", FieldKind::Text},
                                       {"gold", FieldKind::Float},
                                       {"list", FieldKind::IntList}};
    for (const char* text : {R"({"gold":2,"name":"x","list":[1]})", R"({"name":"x","gold":2})",
                             R"({"list":[],"gold":2.5})", R"({"gold":2,"name":"x","gold":3})"}) {
        expectSameReadingEveryWay(text, specs);
    }
    std::vector<StagedField> staged;
    ASSERT_TRUE(engine::json_detail::stageFlatText(R"({"name":"x","gold":2})", specs, {}, {}, staged));
    ASSERT_EQ(staged.size(), 2u);
    // Entries follow the order of the text, so gold is the second entry, and its index is 0 and
    // not 2.
    EXPECT_EQ(staged[1].index, 0u);
    EXPECT_EQ(std::get<int>(staged[1].value), 2);
}

// Members out of list order still find their fields.
TEST(JsonFastPath, MembersInAnyOrderFindTheirFields) {
    expectSameReadingEveryWay(R"({"texts":["q"],"list":[9],"name":"n","flag":true,"speed":0.25,"gold":-4})",
                              recordSpecs());
    expectSameReadingEveryWay(R"({"gold":1,"texts":[],"speed":2,"zzz":0,"flag":false,"list":[]})",
                              recordSpecs());
}

// Saved records damaged byte by byte: whatever the damage, both readers agree.
TEST(JsonFastPath, DamagedRecordsReadAsTheTreeReadsThem) {
    Record record;
    record.gold = -123456;
    record.speed = 0.32f;
    record.flag = true;
    record.name = "名前 \"q\" \\ \u00a5 end";
    record.list = {0, 17, -5, 2147483647, 42, 1000000};
    record.texts = {"x", "フェアリー", "", "tab\there"};
    const std::string original = engine::writeJson(record, recordFields());
    static const char kBytes[] = "{}[],:\"\\/ -+.0123456789eEtrufalsn\x00\x1f\x80\xbf\xc3\xe3\xff";
    // The explicit length keeps the zero byte inside kBytes and leaves out the terminating one;
    // without it the alphabet would end at the first zero byte.
    const std::string alphabet(kBytes, sizeof kBytes - 1);

    // A fixed seed makes the damage the same on each run, so a failing round can be repeated.
    std::mt19937 random(20261227u);
    int flatTaken = 0;
    constexpr int kTexts = 4000;
    for (int round = 0; round < kTexts; ++round) {
        std::string text = original;
        const int damage = 1 + static_cast<int>(random() % 3);
        // Erasing or cutting can leave nothing, and the modulo by text.size() below would then
        // divide by zero.
        for (int d = 0; d < damage && !text.empty(); ++d) {
            const std::size_t at = random() % text.size();
            const char byte = alphabet[random() % alphabet.size()];
            switch (random() % 5) {
                case 0:
                    text[at] = byte;
                    break;
                case 1:
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), byte);
                    break;
                case 2:
                    text.erase(at, 1);
                    break;
                case 3: {
                    // Copying a stretch elsewhere repeats members and nests values.
                    const std::size_t length = 1 + random() % 24;
                    const std::string piece = text.substr(at, length);
                    text.insert(random() % (text.size() + 1), piece);
                    break;
                }
                default:
                    text.resize(at);
                    break;
            }
        }
        const bool strict = (round % 4) == 0;
        expectSameReading(text, recordSpecs(), JsonReadOptions{strict}, {});
        std::vector<StagedField> staged;
        if (engine::json_detail::stageFlatText(text, recordSpecs(), JsonReadOptions{strict}, {}, staged))
            ++flatTaken;
        if (testing::Test::HasFailure()) break;
    }
    // Many damaged texts still read (a changed digit, a changed letter in a text).
    EXPECT_GT(flatTaken, kTexts / 20);
}

}  // namespace
