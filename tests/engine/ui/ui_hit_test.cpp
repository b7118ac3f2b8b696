/*
 * Checks which images the UI service finds under a point, which of them count as covering the
 * room, and in what order and opacity they are drawn. The fixture builds one canvas with a panel
 * and a child image. Each test then changes components or rebuilds the scene and asks the Ui or
 * Input service directly, without running a frame. Hits are listed front to back and the draw list
 * runs back to front, so the two orders have to mirror each other.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "ui_scene.h"

namespace {

using engine::Vec2;
using ui_test::Place;

// A 200x200 panel in the middle of the screen (300..500, 200..400) with a button-sized image
// over its top-left quarter (300..400, 200..300).
class HitTest : public ui_test::UiScene {
  public:
    void SetUp() override {
        build([&](engine::Object& root) {
            panel = &image("Panel", root,
                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
            top = &image("Top", panel->object(), {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}});
        });
    }
    engine::Image* panel = nullptr;
    engine::Image* top = nullptr;
    const Vec2 overTop{350, 250};
    const Vec2 overPanelOnly{450, 350};
    const Vec2 outside{100, 100};
};

TEST_F(HitTest, TopmostFirst) {
    EXPECT_EQ(ui.raycastAll(overTop), (std::vector<engine::Graphic*>{top, panel}));
    EXPECT_EQ(ui.raycastAll(overPanelOnly), (std::vector<engine::Graphic*>{panel}));
    EXPECT_TRUE(ui.raycastAll(outside).empty());
}

TEST_F(HitTest, PointerOverUI) {
    struct Case {
        const char* what;
        // Takes the fixture rather than an image because SetUp replaces the panel for each case;
        // the pointer has to be read when the change runs.
        std::function<void(HitTest&)> change;
        Vec2 at;
        bool over;
    };
    // The panel covers x from 300 up to but not including 500, so a pointer at x 500 is already
    // outside. Opacity plays no part in hits: with alpha 0 the panel still counts.
    const Case cases[] = {
        {"over an image", [](HitTest&) {}, overPanelOnly, true},
        {"outside every image", [](HitTest&) {}, outside, false},
        {"on the edge just outside", [](HitTest&) {}, {500, 300}, false},
        {"over an image that takes no hits", [](HitTest& t) { t.panel->raycastTarget = false; },
         overPanelOnly, false},
        {"over a transparent image", [](HitTest& t) { t.panel->color.a = 0; }, overPanelOnly, true},
        {"under a group that lets rays through",
         [](HitTest& t) {
             t.panel->object().addComponent<engine::CanvasGroup>().blocksRaycasts = false;
         },
         overTop, false},
        {"under a group that blocks rays but is not interactable",
         [](HitTest& t) {
             t.panel->object().addComponent<engine::CanvasGroup>().interactable = false;
         },
         overTop, true},
        {"under a switched-off group that would let rays through",
         [](HitTest& t) {
             auto& g = t.panel->object().addComponent<engine::CanvasGroup>();
             g.blocksRaycasts = false;
             g.setEnabled(false);
         },
         overTop, true},
        {"over a switched-off image", [](HitTest& t) { t.panel->setEnabled(false); }, overPanelOnly,
         false},
        {"over an inactive object", [](HitTest& t) { t.panel->object().setActive(false); }, overTop,
         false},
        {"over an image of a switched-off canvas", [](HitTest& t) { t.canvas->setEnabled(false); },
         overTop, false},
    };
    for (const auto& c : cases) {
        // Builds a fresh scene for each case, so a flag or group set by the previous one cannot
        // leak in. It must come before the change, which works on the new panel.
        SetUp();
        c.change(*this);
        input.setPointer(c.at);
        EXPECT_EQ(ui.isPointerOverUI(), c.over) << c.what;
    }
}

TEST_F(HitTest, AScreenElementCoversTheRoomWhereItTakesHits) {
    // The input service asks the UI; a press there never reaches the room's volumes.
    EXPECT_TRUE(input.coveredAt(overPanelOnly));
    EXPECT_TRUE(input.coveredAt(overTop));
    EXPECT_FALSE(input.coveredAt(outside));
    // The flag belongs to one image and is not passed down: the child still covers its own
    // quarter.
    panel->raycastTarget = false;
    EXPECT_FALSE(input.coveredAt(overPanelOnly));
    EXPECT_TRUE(input.coveredAt(overTop));
}

TEST_F(HitTest, ALaterSiblingAndAHigherCanvasAreOnTop) {
    engine::Image *first = nullptr, *second = nullptr, *low = nullptr, *high = nullptr;
    // Replaces the scene made by SetUp, so panel and top must not be used from here on.
    build([&](engine::Object& root) {
        first = &image("First", root);
        second = &image("Second", root);
        // The canvas with order 5 is created before the one with -1, so creation order alone would
        // give the opposite result.
        engine::Object& topCanvas = rt.createObject("TopCanvas", nullptr, root.scene());
        topCanvas.addComponent<engine::Canvas>().sortOrder = 5;
        high = &image("High", topCanvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50}});
        engine::Object& bottom = rt.createObject("BottomCanvas", nullptr, root.scene());
        bottom.addComponent<engine::Canvas>().sortOrder = -1;
        low = &image("Low", bottom, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50}});
    });
    EXPECT_EQ(ui.raycastAll({400, 300}), (std::vector<engine::Graphic*>{second, first}));
    EXPECT_EQ(ui.raycastAll({10, 590}), (std::vector<engine::Graphic*>{high, low}));
    // The draw list is the same order, back to front.
    std::vector<engine::Graphic*> drawn;
    for (auto& item : ui.drawList()) drawn.push_back(item.graphic);
    EXPECT_EQ(drawn, (std::vector<engine::Graphic*>{low, first, second, high}));
}

TEST_F(HitTest, DrawnOpacityIncludesTheGroups) {
    // A group acts on its own object as well as on its children. The panel gets 1 * 0.5 = 0.5, and
    // the child gets its own 0.5 times the group's 0.5, which is 0.25.
    auto& g = panel->object().addComponent<engine::CanvasGroup>();
    g.alpha = 0.5f;
    top->color.a = 0.5f;
    auto items = ui.drawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
}

}  // namespace
