// The canonical layout of the content's JSON files.
#include "engine/content/json_layout.h"

#include <gtest/gtest.h>

using engine::content::canonicalLayout;
using OJson = nlohmann::ordered_json;

// Compares whole output texts, so spacing, key order and the closing newline all count. In the
// component case the list under "components" stays on one line, while "children", whose element
// has children of its own, puts that element on a separate line.
TEST(JsonLayout, FlatValuesStayOnOneLineAndNestedOnesOpenUp) {
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"scalar", "3", "3\n"},
        {"empty containers", R"({"a": [], "b": {}})", "{\"a\": [], \"b\": {}}\n"},
        {"vector on one line, keys in written order",
         R"({"position":[0,1.6,2], "name":"Personaje"})",
         "{\"position\": [0, 1.6, 2], \"name\": \"Personaje\"}\n"},
        {"a component with plain fields on one line",
         R"({"components":[{"type":"MeshRenderer","mesh":"Box","materials":["Suelo"]}],
             "children":[{"name":"a","children":[{"name":"b"}]}]})",
         "{\n"
         "  \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"Box\", \"materials\": "
         "[\"Suelo\"]}],\n"
         "  \"children\": [\n"
         "    {\"name\": \"a\", \"children\": [{\"name\": \"b\"}]}\n"
         "  ]\n"
         "}\n"},
        {"letters kept as they are", R"({"m":"Se abrió un cajón."})",
         "{\"m\": \"Se abrió un cajón.\"}\n"},
    };
    // The ordered JSON type keeps keys as written; the plain one would sort them and put "name"
    // before "position". The case's name is printed when a comparison fails.
    for (const Case& k : cases) EXPECT_EQ(canonicalLayout(OJson::parse(k.in)), k.out) << k.name;
}

TEST(JsonLayout, WhatDoesNotFitTheWidthIsWrittenOneMemberALine) {
    // On one line this document would take 146 characters, 122 of them the quoted string, so its
    // two members have to be split.
    OJson doc = OJson::parse(R"({"texto": ")" + std::string(120, 'x') + R"(", "n": [1, 2]})");
    std::string out = canonicalLayout(doc);
    EXPECT_EQ(out, "{\n  \"texto\": \"" + std::string(120, 'x') + "\",\n  \"n\": [1, 2]\n}\n");
    // Every line that holds more than one value fits the width.
    size_t start = 0;
    // Walks the output line by line. Each step needs a newline at or after start, and the one that
    // closes the output serves the last line.
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        std::string line = out.substr(start, end - start);
        // A comma followed by a space marks a line with several values. The long "texto" line ends
        // in a bare comma, so it is exempt: a single value cannot be broken up to fit.
        if (line.find(", ") != std::string::npos) {
            EXPECT_LE(line.size(), engine::content::kLayoutWidth) << line;
        }
        start = end + 1;
    }
}

// Laying out a document must not change its content, and laying out the result again must not
// change a character.
TEST(JsonLayout, TheLayoutIsStableAndKeepsTheDocument) {
    const char* docs[] = {
        R"({"name":"S","objects":[{"prefab":"UIJuego","overrides":{"Personaje":{"position":[0,1.6,2.5]}}},
            {"name":"Cofre","components":[{"type":"usarItem","itemRequerido":0,"retraso":0.5,
            "mAbierto":{"ES":"Abierto","EN":"Open","IT":"Aperto","FR":"Ouvert","DE":"Offen"}}],
            "children":[{"name":"Tapa","rotation":[-35,0,0.125],"scale":[1e-3,1,1]}]}]})",
        R"([[[[1,2],[3]]],{"a":{"b":{"c":{"d":null}}}}])",
    };
    for (const char* d : docs) {
        OJson doc = OJson::parse(d);
        std::string once = canonicalLayout(doc);
        // Equality on ordered JSON also covers key order, while numbers compare by value, so 1e-3
        // may come back spelled differently.
        EXPECT_EQ(OJson::parse(once), doc) << once;
        EXPECT_EQ(canonicalLayout(OJson::parse(once)), once);
    }
}
