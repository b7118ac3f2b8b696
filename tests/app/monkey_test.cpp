// `refugio monkey`: random play that reports a component that throws and objects that pile
// up across scene loads, and stays quiet on a sound scene.
#include "app/monkey.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/session.h"
#include "app_test_support.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace {

// A button of the room that breaks when pressed.
class Roto : public engine::Component {
  public:
    void onClick() override { throw std::runtime_error("the spring snapped"); }
};
// A lamp that leaves a copy of itself behind every time its scene starts, and starts it again.
class Copion : public engine::Component {
  public:
    void start() override {
        engine::Object& o = runtime().createObject("Copia", nullptr, nullptr);
        runtime().moveToPersistent(o);
        invoke(&Copion::otraVez, 0.05f);
    }
    void otraVez() { runtime().loadScene("Fuga"); }
};

}  // namespace

REFUGIO_TEST_COMPONENT(Roto, t) {}
REFUGIO_TEST_COMPONENT(Copion, t) {
    t.op("otraVez", &Copion::otraVez);
}

namespace {

class MonkeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string camara = R"({"name": "Camara", "position": [0, 0, 5],
             "components": [{"type": "Camera", "isMain": true}]})";
        folder.write("scenes/Sala.json", R"({"name": "Sala", "objects": [)" + camara + R"(,
            {"name": "Caja", "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]}]})");
        folder.write("scenes/Rota.json", R"({"name": "Rota", "objects": [)" + camara + R"(,
            {"name": "Boton", "components": [{"type": "BoxCollider", "size": [2, 2, 2]},
                                            {"type": "Roto"}]}]})");
        folder.write("scenes/Fuga.json", R"({"name": "Fuga", "objects": [)" + camara + R"(,
            {"name": "Lampara", "components": [{"type": "Copion"}]}]})");
    }
    int monkey(const std::string& scene, double seconds) {
        refugio::SessionOptions o;
        o.content = folder.dir;
        o.seed = 7;
        refugio::MonkeyOptions m;
        m.scene = scene;
        m.seconds = seconds;
        out.str("");
        err.str("");
        return refugio::runMonkey(o, m, out, err);
    }
    app_test::Folder folder{"monkey"};
    std::ostringstream out, err;
};

TEST_F(MonkeyTest, ASoundSceneHasNothingToReport) {
    EXPECT_EQ(monkey("Sala", 30), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("0 findings"), std::string::npos) << out.str();
}

TEST_F(MonkeyTest, AComponentThatThrowsIsReported) {
    EXPECT_EQ(monkey("Rota", 30), 1) << out.str();
    EXPECT_NE(out.str().find("monkey: in Rota at "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Roto on Boton threw in onClick: the spring snapped"),
              std::string::npos)
        << out.str();
}

TEST_F(MonkeyTest, ObjectsPilingUpAcrossSceneLoadsAreReported) {
    EXPECT_EQ(monkey("Fuga", 5), 1) << out.str();
    EXPECT_NE(out.str().find("objects kept across scene loads grew"), std::string::npos)
        << out.str();
}

TEST_F(MonkeyTest, OptionsThatMakeNoSenseAreRefused) {
    EXPECT_EQ(monkey("Nada", 10), 2);
    EXPECT_NE(err.str().find("no scene named \"Nada\""), std::string::npos) << err.str();
    EXPECT_EQ(monkey("Sala", 0), 2);
    EXPECT_NE(err.str().find("--seconds must be above 0"), std::string::npos) << err.str();
}

}  // namespace
