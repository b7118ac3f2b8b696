// `refugio check`: content findings and save keys that are read but never written (or the
// other way round) across the scenes.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "app/checker.h"
#include "engine/core/codecs.h"

namespace fs = std::filesystem;

namespace {

class Escritor : public engine::Component {
public:
    std::string llaveSalvado;
};
class Lector : public engine::Component {
public:
    std::string llaveSalvado;
};
class LectorFijo : public engine::Component {};

}  // namespace

REFUGIO_COMPONENT(Escritor, t) {
    t.field("llaveSalvado", &Escritor::llaveSalvado);
    t.saveKey("llaveSalvado", false, true);
}
REFUGIO_COMPONENT(Lector, t) {
    t.field("llaveSalvado", &Lector::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
}
REFUGIO_COMPONENT(LectorFijo, t) { t.readsKey("telefonoResuelto").readsKey("mostrarHotspots"); }

namespace {

struct Content {
    fs::path dir;
    Content() {
        const char* base = std::getenv("REFUGIO_TEST_TMP");
        std::random_device rd;
        dir = (base ? fs::path(base) : fs::temp_directory_path()) /
              ("check-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir / "scenes");
    }
    ~Content() { fs::remove_all(dir); }
    void scene(const std::string& name, const std::string& objects) {
        std::ofstream(dir / "scenes" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "objects": [)" << objects << "]}";
    }
    std::pair<int, std::string> check() {
        std::ostringstream out;
        int status = refugio::checkContent(dir, out);
        return {status, out.str()};
    }
};

TEST(Checker, SaveKeysMustHaveBothAWriterAndAReaderAcrossScenes) {
    Content c;
    c.scene("A", R"({"name": "Cofre", "components": [{"type": "Escritor", "llaveSalvado": "cofreAbierto"},
                                                     {"type": "Escritor", "llaveSalvado": "soloEscrito"}]})");
    c.scene("B", R"({"name": "Pista", "components": [{"type": "Lector", "llaveSalvado": "cofreAbierto"},
                                                     {"type": "Lector", "llaveSalvado": "nadieLoEscribe"},
                                                     {"type": "LectorFijo"}]})");
    auto [status, out] = c.check();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.find("cofreAbierto"), std::string::npos) << out;
    EXPECT_NE(out.find("scenes/A.json: Cofre: Escritor.llaveSalvado: save key \"soloEscrito\" is written"), std::string::npos) << out;
    EXPECT_NE(out.find("scenes/B.json: Pista: Lector.llaveSalvado: save key \"nadieLoEscribe\" is read"), std::string::npos) << out;
    EXPECT_NE(out.find("\"telefonoResuelto\" is read"), std::string::npos) << out;
    EXPECT_EQ(out.find("mostrarHotspots"), std::string::npos) << out;  // read-only by design
}

TEST(Checker, CleanContentReportsNothingAndContentErrorsAreListed) {
    Content c;
    c.scene("A", R"({"name": "Cofre", "components": [{"type": "Escritor", "llaveSalvado": "k"},
                                                     {"type": "Lector", "llaveSalvado": "k"}]})");
    auto [status, out] = c.check();
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "");
    c.scene("B", R"({"name": "X", "components": [{"type": "NoExiste"}]})");
    c.scene("C", R"({"name": "Puerta", "components": [{"type": "Navegar", "destino": "Sotano"}]})");
    std::tie(status, out) = c.check();
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("scenes/B.json: X"), std::string::npos) << out;
    EXPECT_NE(out.find("scenes/C.json: Puerta: Navegar.destino: no scene named \"Sotano\""), std::string::npos) << out;
}

}  // namespace
