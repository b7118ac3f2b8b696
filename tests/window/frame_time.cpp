// Not a test: draws a small scene at 1280 x 720 for a number of frames and prints the mean
// frame time, for measuring the renderer on a given machine (under xvfb-run with
// LIBGL_ALWAYS_SOFTWARE=1 for the software renderer).
//
//   window_frame_time [frames] [quality] [scene]
//
// With a scene name, that scene of the bundled content is drawn instead of the built-in one.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/session.h"
#include "app/window/renderer.h"
#include "app/window/window_app.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/register_game_types.h"

using namespace engine;

// Picks a runtime, loads or builds a scene, opens the window and times the steps. Without
// arguments it measures 300 frames at quality 5. A content, scene or window failure prints its
// reason to stderr and exits with 2, so no time is printed for a run that drew nothing.
int main(int argc, char** argv) {
    registerGameTypes();
    int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    int quality = argc > 2 ? std::atoi(argv[2]) : 5;
    // One of these two is filled: the session when a scene is named, the bare runtime otherwise.
    // Both are declared before the window app, which is therefore destroyed first, while the
    // runtime it was given still exists.
    std::unique_ptr<refugio::Session> session;
    std::unique_ptr<Runtime> own;
    if (argc > 3) {
        refugio::SessionOptions so;
        so.content = refugio::defaultContentDir();
        session = std::make_unique<refugio::Session>(so);
        if (!session->ready()) {
            std::fprintf(stderr, "window_frame_time: %s\n", session->error().c_str());
            return 2;
        }
    } else {
        own = std::make_unique<Runtime>();
    }
    Runtime& rt = session ? session->runtime() : *own;
    // Set before the scene is loaded and the window opened, so both start at the level being
    // measured.
    rt.service<Device>().setQualityLevel(quality);
    // argv[3] is read only with a session, and a session is made only when that argument exists.
    if (session && !rt.loadSceneNow(argv[3])) {
        std::fprintf(stderr, "window_frame_time: %s\n", rt.lastLoadError.c_str());
        return 2;
    }
    if (!session)
        rt.loadSceneNow("Medida", [&](Scene& s) {
            auto& cam = rt.createObject("Camara", nullptr, &s);
            cam.setLocalPosition({0, 1.5f, 6});
            cam.addComponent<Camera>().isMain = true;
            auto& floor = rt.createObject("Suelo", nullptr, &s);
            floor.addComponent<MeshRenderer>().mesh = Mesh::Plane;
            const Mesh shapes[] = {Mesh::Box, Mesh::Sphere, Mesh::Cylinder, Mesh::Capsule};
            for (int i = 0; i < 24; ++i) {
                auto& o = rt.createObject("Pieza" + std::to_string(i), nullptr, &s);
                // Four rows of six: the remainder gives the column, the whole division the row.
                // Piece 13 is column 1 of row 2, at x = 1.2 - 3 = -1.8, y = 0.5 + 0.4 = 0.9, z =
                // -3. Rows further back stand higher, so the front ones hide less of them.
                o.setLocalPosition({(i % 6) * 1.2f - 3, 0.5f + (i / 6) * 0.2f, -(i / 6) * 1.5f});
                o.setLocalScale(Vec3(0.6f));
                auto& mr = o.addComponent<MeshRenderer>();
                mr.mesh = shapes[i % 4];
                // Over the 24 pieces red climbs from 0.2 to 0.89 and blue falls from 0.9 to 0.21,
                // so no two share a colour and the values stay within 0 to 1.
                mr.material().color = Color(0.2f + 0.03f * i, 0.5f, 0.9f - 0.03f * i, 1);
            }
            for (int i = 0; i < 3; ++i) {
                auto& l = rt.createObject("Luz" + std::to_string(i), nullptr, &s);
                l.setLocalPosition({i * 3.0f - 3, 3, 1});
                // The lights stand at x = -3, 0 and 3. The farthest piece centre is about 8.4 from
                // a light, so a range of 12 takes in all the pieces from each of them.
                l.addComponent<Light>().range = 12;
            }
            auto& steam = rt.createObject("Vapor", nullptr, &s);
            steam.setLocalEulerAngles({90, 0, 0});
            steam.addComponent<ParticleSystem>().rate = 60;
            auto& canvas = rt.createObject("UI", nullptr, &s);
            canvas.addComponent<Canvas>();
            for (int i = 0; i < 5; ++i) {
                auto& slot = rt.createObject("Casilla" + std::to_string(i), &canvas, &s);
                auto& r = slot.addComponent<RectTransform>();
                r.anchorMin = r.anchorMax = {0.5f, 0};
                r.sizeDelta = {90, 90};
                // Centres run from x = -200 to 200 in steps of 100; at a width of 90 that leaves
                // 10 between neighbours.
                slot.setLocalPosition({(i - 2) * 100.0f, 60, 0});
                slot.addComponent<Image>().color = Color(0, 0, 0, 0.5f);
            }
            auto& text = rt.createObject("Mensaje", &canvas, &s);
            auto& r = text.addComponent<RectTransform>();
            r.anchorMin = r.anchorMax = {0.5f, 1};
            r.sizeDelta = {900, 80};
            text.setLocalPosition({0, -60, 0});
            auto& t = text.addComponent<Text>();
            // The escapes are the two UTF-8 bytes of an accented a. A hex escape takes in every
            // hex digit that follows, so the space after it matters: a letter from a to f there
            // would be read as part of the number.
            t.text =
                "La puerta est\xC3\xA1 cerrada. <b>Necesitas</b> la <color=#ffcc00>llave</color>.";
            t.fontSize = 32;
            t.alignment = TextAlign::MiddleCenter;
        });
    refugio::window::WindowOptions o;
    o.sound = false;
    o.fixedFps = 60;
    refugio::window::WindowApp app(rt, o);
    std::string error;
    if (!app.open(error)) {
        std::fprintf(stderr, "window_frame_time: %s\n", error.c_str());
        return 2;
    }
    for (int i = 0; i < 10; ++i) app.step();  // warm up: shaders, glyphs, meshes
    // The clock starts after the warm-up frames, which keeps their one-time costs out of the mean.
    // It is a steady clock, so a change of the system time cannot distort the result.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) app.step();
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The mean is total time over frames: 300 frames in 4500 ms print 15.00. Size and sample count
    // are asked of the app and its renderer, so the line reports what was in use.
    std::printf("%d frames at %dx%d, quality %d (%d samples): %.2f ms a frame\n", frames,
                static_cast<int>(app.drawableSize().x), static_cast<int>(app.drawableSize().y),
                quality, app.renderer().quality().samples, ms / frames);
    return 0;
}
