// The bundled content through the window: the title and a game scene drawn as the player
// first sees them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/session.h"
#include "app/window/image_file.h"
#include "app/window/mixer_audio_backend.h"
#include "app/window/window_app.h"
#include "engine/content/assets.h"
#include "engine/content/content_loader.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui.h"
#include "window_test_support.h"

namespace refugio::window {
namespace {

class ContentRender : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testing::scratchDir();
        testing::requireDisplay();
        if (IsSkipped() || HasFatalFailure()) return;
        SessionOptions o;
        o.content = defaultContentDir();
        o.systemLanguage = "es";
        session = std::make_unique<Session>(o);
        ASSERT_TRUE(session->ready()) << session->error();
    }

    // The scene after `frames` frames, saved beside the test's other files.
    RgbaImage draw(const std::string& scene, int frames) {
        engine::Runtime& rt = session->runtime();
        EXPECT_TRUE(rt.loadSceneNow(scene)) << rt.lastLoadError;
        WindowOptions o;
        o.hidden = true;
        o.sound = false;
        o.fixedFps = 60;
        o.screenshotFolder = dir / "shots";
        WindowApp app(rt, o);
        std::string error;
        EXPECT_TRUE(app.open(error)) << error;
        if (!error.empty()) return {};
        for (int i = 0; i < frames; ++i) app.step();
        RgbaImage img = app.capture();
        EXPECT_TRUE(writePng(dir / (scene + ".png"), img, error)) << error;
        return img;
    }

    // Pixels in a rectangle that pass `test`.
    template <class Test>
    static int count(const RgbaImage& img, const engine::UiRect& r, Test test) {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(r.min.y));
             y < std::min(img.height, static_cast<int>(r.max().y)); ++y)
            for (int x = std::max(0, static_cast<int>(r.min.x));
                 x < std::min(img.width, static_cast<int>(r.max().x)); ++x)
                n += test(img.at(x, y));
        return n;
    }
    // Pixels far brighter than the dark background.
    static int bright(const RgbaImage& img, const engine::UiRect& r) {
        return count(img, r,
                     [](const uint8_t* p) { return p[0] > 150 && p[1] > 150 && p[2] > 150; });
    }
    // Pixels of the help button's amber.
    static int amber(const RgbaImage& img, const engine::UiRect& r) {
        return count(img, r, [](const uint8_t* p) {
            return p[0] > 170 && p[1] > 90 && p[1] < 210 && p[2] < 120 && p[0] > p[1] + 30;
        });
    }

    // The log lines of pictures the window could not show.
    std::vector<std::string> unshownPictures() {
        std::vector<std::string> out;
        for (const auto& line : session->runtime().log().lines())
            if (line.rfind("Picture '", 0) == 0) out.push_back(line);
        return out;
    }

    std::filesystem::path dir;
    std::unique_ptr<Session> session;
};

TEST_F(ContentRender, TheTitleShowsTheGamesNameAndTheInvitation) {
    RgbaImage img = draw("TITULO", 10);
    ASSERT_EQ(img.width, 1280);
    engine::Runtime& rt = session->runtime();
    for (const char* path : {"Canvas/Nombre", "Canvas/Pulsa"}) {
        engine::Object* o = rt.findPath(path);
        ASSERT_TRUE(o) << path;
        auto* text = o->getComponent<engine::Text>();
        ASSERT_TRUE(text && !text->text.empty()) << path << " has no text";
        auto rect = rt.service<engine::Ui>().screenRect(*o);
        ASSERT_TRUE(rect) << path;
        EXPECT_GT(bright(img, *rect), 200) << path << " '" << text->text << "' is not drawn";
    }
}

TEST_F(ContentRender, TheEntranceHallFillsTheView) {
    RgbaImage img = draw("Casa_Entrada", 10);
    ASSERT_EQ(img.width, 1280);
    // The room's walls, floor and furniture cover the view: little of the clear colour shows.
    int background = 0;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4) {
            const uint8_t* p = img.at(x, y);
            background += p[0] == 10 && p[1] == 10 && p[2] == 13;
        }
    EXPECT_LT(background, (img.width / 4) * (img.height / 4) / 20);
}

// The pictures come from the files the content build draws: the hall's help button shows its
// amber round rather than a plain rectangle, and no picture it names goes unshown.
TEST_F(ContentRender, TheHallsButtonsShowTheirPictures) {
    RgbaImage img = draw("Casa_Entrada", 10);
    ASSERT_EQ(img.width, 1280);
    engine::Runtime& rt = session->runtime();
    engine::Object* help = rt.findPath("UIJuego/UI/Ayuda");
    ASSERT_TRUE(help);
    auto rect = rt.service<engine::Ui>().screenRect(*help);
    ASSERT_TRUE(rect);
    // Most of the round is amber; a plain white rectangle would have none of it.
    EXPECT_GT(amber(img, *rect), static_cast<int>(rect->size.x * rect->size.y / 4));
    EXPECT_EQ(unshownPictures(), std::vector<std::string>{});
}

// Every picture of the shipped content is built, at the size its drawing declares, with
// something drawn on it; the screen's pictures on a transparent ground (a material's picture
// covers a surface and may be opaque to its corners). No display is needed.
TEST(ShippedPictures, AreBuiltAtTheirDrawnSizeOnATransparentGround) {
    engine::ContentLoader loader(defaultContentDir());
    engine::Runtime rt;
    loader.installAssets(rt);
    const auto& pictures = rt.service<engine::Assets>().pictures();
    ASSERT_FALSE(pictures.empty());
    std::set<std::string> surfaces;
    for (const auto& [name, material] : rt.service<engine::Assets>().materials())
        if (!material->texture.empty()) surfaces.insert(material->texture);
    const std::regex width(R"re(<svg[^>]*\swidth="(\d+)")re");
    const std::regex height(R"re(<svg[^>]*\sheight="(\d+)")re");
    for (const auto& [name, file] : pictures) {
        SCOPED_TRACE(name);
        auto source = loader.dir() / "pictures" / (file.stem().string() + ".svg");
        std::ifstream in(source);
        ASSERT_TRUE(in) << "no drawing " << source;
        std::stringstream text;
        text << in.rdbuf();
        std::string svg = text.str();
        std::smatch w, h;
        ASSERT_TRUE(std::regex_search(svg, w, width) && std::regex_search(svg, h, height));

        std::string error;
        auto image = loadImage(file, error);
        ASSERT_TRUE(image) << error << " (is the content built?)";
        EXPECT_EQ(image->width, std::stoi(w[1]));
        EXPECT_EQ(image->height, std::stoi(h[1]));
        if (!surfaces.count(name)) {
            EXPECT_EQ(image->at(0, 0)[3], 0) << "the corner is not transparent";
        }
        int opaque = 0;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) opaque += image->at(x, y)[3] > 100;
        EXPECT_GT(opaque, image->width * image->height / 100) << "almost nothing is drawn";
    }
}

// Every clip of the shipped content is built by the synthesizer and loads into the mixer:
// none is silent, and a looping one keeps sounding.
TEST(ShippedSounds, EveryClipLoadsAndSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::ContentLoader loader(defaultContentDir());
    engine::Runtime rt;
    loader.installAssets(rt);
    const auto& assets = rt.service<engine::Assets>();
    ASSERT_FALSE(assets.clips().empty());
    std::vector<std::string> logged;
    std::string error;
    auto mixer =
        MixerAudioBackend::open([&](const std::string& n) { return assets.clipFile(n); },
                                [&](const std::string& line) { logged.push_back(line); }, error);
    ASSERT_TRUE(mixer) << error;
    engine::SoundSourceId source = 1;
    for (const auto& [name, clip] : assets.clips()) {
        SCOPED_TRACE(name);
        EXPECT_GT(clip->length, 0);
        mixer->play(source, name, *clip, 1, /*loop*/ true, 0);
        EXPECT_EQ(mixer->soundingChannels(source), 1) << "is the content built?";
        ++source;
    }
    EXPECT_EQ(logged, std::vector<std::string>{});
}

}  // namespace
}  // namespace refugio::window
