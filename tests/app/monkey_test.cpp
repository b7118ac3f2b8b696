// `refugio monkey`: random play that reports a component that throws, an error line in the
// developer log, objects that pile up across scene loads and memory that keeps growing, and
// stays quiet on a sound scene.
#include "app/monkey.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/session.h"
#include "app_test_support.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/animator.h"

namespace {

// A button of the room that breaks when pressed.
class Roto : public engine::Component {
  public:
    void onClick() override { throw std::runtime_error("the spring snapped"); }
};
// A bell that tells its animator a trigger the animator has no clip for, as a note once did:
// the engine logs it and the game goes on.
class Campana : public engine::Component {
  public:
    void onClick() override { object().getComponent<engine::Animator>()->setTrigger("tocar"); }
};
// A tap that drips a little memory every frame and never gives it back.
class Gotera : public engine::Component {
  public:
    void update() override { charco.emplace_back(64 * 1024, 'x'); }
    static std::vector<std::string> charco;
};
std::vector<std::string> Gotera::charco;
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
REFUGIO_TEST_COMPONENT(Campana, t) {}
REFUGIO_TEST_COMPONENT(Gotera, t) {}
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
        folder.write("scenes/Campanario.json",
                     R"({"name": "Campanario", "objects": [)" + camara + R"(,
            {"name": "Cuerda", "components": [{"type": "BoxCollider", "size": [2, 2, 2]},
                                             {"type": "Animator"}, {"type": "Campana"}]}]})");
        folder.write("scenes/Sotano.json", R"({"name": "Sotano", "objects": [)" + camara + R"(,
            {"name": "Grifo", "components": [{"type": "Gotera"}]}]})");
        folder.write("scenes/Fuga.json", R"({"name": "Fuga", "objects": [)" + camara + R"(,
            {"name": "Lampara", "components": [{"type": "Copion"}]}]})");
    }
    int monkey(const std::string& scene, double seconds,
               double memoryBoundMb = refugio::kMonkeyMemoryBoundMb) {
        refugio::SessionOptions o;
        o.content = folder.dir;
        o.seed = 7;
        refugio::MonkeyOptions m;
        m.scene = scene;
        m.seconds = seconds;
        m.memoryBoundMb = memoryBoundMb;
        // The sanitizer's pool is left out: this scene's few frees hardly fill it, and the
        // bound is then the one the test names.
        m.sanitizerPoolMb = 0;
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

TEST_F(MonkeyTest, AnErrorLineInTheDeveloperLogIsReported) {
    EXPECT_EQ(monkey("Campanario", 30), 1) << out.str();
    EXPECT_NE(out.str().find("the game logged: Animator on 'Cuerda' has no trigger \"tocar\""),
              std::string::npos)
        << out.str();
}

TEST_F(MonkeyTest, MemoryThatKeepsGrowingIsReported) {
    // 64 KB a frame: some 3.8 MB a second of game time, against a bound of 8 MB.
    EXPECT_EQ(monkey("Sotano", 20, 8), 1) << out.str();
    Gotera::charco = {};
    EXPECT_NE(out.str().find("resident memory grew from "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("(more than 8 MB)"), std::string::npos) << out.str();
    // The same scene without the drip is quiet with the same bound.
    EXPECT_EQ(monkey("Sala", 20, 8), 0) << out.str();
}

TEST_F(MonkeyTest, OptionsThatMakeNoSenseAreRefused) {
    EXPECT_EQ(monkey("Nada", 10), 2);
    EXPECT_NE(err.str().find("no scene named \"Nada\""), std::string::npos) << err.str();
    EXPECT_EQ(monkey("Sala", 0), 2);
    EXPECT_NE(err.str().find("--seconds must be above 0"), std::string::npos) << err.str();
    EXPECT_EQ(monkey("Sala", 10, 0), 2);
    EXPECT_NE(err.str().find("--memory-bound must be above 0 MB"), std::string::npos) << err.str();
}

}  // namespace
