// The camera glide of the player rig: each frame covers 4 x delta of the remaining way to a
// viewpoint (all of it at 4 frames per second), and the way back to the rig's origin.
#include "game/exploration/navegacion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "exploracion_support.h"

namespace {

using engine::Quat;
using engine::Vec3;
using exploracion_test::degreesBetween;

class Navegacion : public GameFixture {
  protected:
    // The rig stands turned away from the world axes, so that world and local placement of
    // the camera differ; the viewpoint is 3.5 m away and turned well round.
    void construir() {
        scene("Casa_Entrada", [&] {
            engine::Object& rig = make("Personaje");
            rig.setPosition({1, 0, 2});
            rig.setEulerAngles({0, 30, 0});
            nav = &rig.addComponent<navegacion>();
            camara = &make("Camara", &rig);
            camara->addComponent<engine::Camera>().isMain = true;
            vista = &make("Vista");
            vista->setPosition({3, 1.5f, -0.5f});
            vista->setEulerAngles({20, 120, 0});
            otraVista = &make("OtraVista");
            otraVista->setPosition({-2, 1, 1});
            otraVista->setEulerAngles({0, -60, 0});
        });
        frames(1);
    }
    // Frames until the glide is over, at most `limite`.
    int hastaDetenerse(int limite = 1000) {
        int n = 0;
        while (nav->animando && n < limite) {
            frames(1);
            ++n;
        }
        return n;
    }

    navegacion* nav = nullptr;
    engine::Object* camara = nullptr;
    engine::Object* vista = nullptr;
    engine::Object* otraVista = nullptr;
};

TEST_F(Navegacion, EachFrameCoversFourTimesTheFrameOfTheRemainingWay) {
    struct Case {
        double fps;
        float fraccion;  // of the remaining way per frame
    } cases[] = {{60, 4.0f / 60}, {30, 4.0f / 30}, {4, 1}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        fps = c.fps;
        construir();
        const Vec3 desde = camara->position();
        const Quat girosDesde = camara->rotation();
        nav->viajar(vista);
        frames(1);
        const Vec3 esperado = desde + (vista->position() - desde) * c.fraccion;
        EXPECT_VEC3_NEAR(camara->position(), esperado, 1e-4f);
        const float giro = degreesBetween(girosDesde, vista->rotation());
        EXPECT_NEAR(degreesBetween(girosDesde, camara->rotation()), giro * c.fraccion, 0.05f);
        if (c.fraccion == 1) {
            EXPECT_FALSE(nav->animando) << "a slow frame arrives at once";
            EXPECT_TRUE(nav->viajando);
            EXPECT_FALSE(nav->destino);
            EXPECT_VEC3_NEAR(camara->position(), vista->position(), 1e-5f);
        } else {
            EXPECT_TRUE(nav->animando);
        }
    }
}

TEST_F(Navegacion, ArrivalSnapsThePositionButNotTheRotation) {
    construir();
    nav->viajar(vista);
    float antes = 0;  // distance left before the last frame of the glide
    for (int n = 0; nav->animando && n < 1000; ++n) {
        antes = glm::distance(camara->position(), vista->position());
        frames(1);
    }
    ASSERT_FALSE(nav->animando);
    // That last frame was the one that brought the camera within 5 mm, not an earlier one.
    EXPECT_GE(antes, navegacion::kLlegada);
    EXPECT_LT(antes * (1 - 4.0f / 60), navegacion::kLlegada);
    EXPECT_VEC3_NEAR(camara->position(), vista->position(), 1e-5f);
    EXPECT_FALSE(nav->destino);
    EXPECT_TRUE(nav->viajando) << "resting at the viewpoint";
    const float resto = degreesBetween(camara->rotation(), vista->rotation());
    EXPECT_GT(resto, 0.05f);
    EXPECT_LT(resto, 0.5f);
    // Resting at the viewpoint: nothing moves any more.
    const Quat quieta = camara->rotation();
    frames(10);
    EXPECT_EQ(camara->rotation(), quieta);
}

TEST_F(Navegacion, ReturnGlidesBackToTheRestingPoseAndStopsNearTheRigsOrigin) {
    for (double f : {60.0, 4.0}) {
        SCOPED_TRACE(f);
        fps = f;
        construir();
        const Quat reposo = camara->rotation();
        nav->viajar(vista);
        hastaDetenerse();
        nav->regresarAlCentro();
        EXPECT_TRUE(nav->animando);
        EXPECT_FALSE(nav->viajando);
        frames(1);
        if (f == 60) {
            EXPECT_TRUE(nav->animando);
            hastaDetenerse();
            // Nothing is snapped: the camera is within 5 mm of the origin, not on it.
            EXPECT_GT(glm::length(camara->localPosition()), 0.0f);
        }
        EXPECT_FALSE(nav->animando);
        EXPECT_LT(glm::length(camara->localPosition()), navegacion::kLlegada);
        EXPECT_LT(degreesBetween(camara->rotation(), reposo), 0.5f);
    }
}

TEST_F(Navegacion, TravellingOnFromAViewpointKeepsTheFirstCapture) {
    construir();
    const Quat reposo = camara->rotation();
    nav->viajar(vista);
    hastaDetenerse();
    nav->viajar(otraVista);
    EXPECT_EQ(nav->origenRotCamara, reposo);
    EXPECT_EQ(nav->origenPosCamara, Vec3(0));
    hastaDetenerse();
    EXPECT_VEC3_NEAR(camara->position(), otraVista->position(), 1e-5f);
}

TEST_F(Navegacion, TravelStartedDuringAReturnKeepsTheRestingPoseAndTheNextReturnEnds) {
    construir();
    const Quat reposo = camara->rotation();
    nav->viajar(vista);
    hastaDetenerse();
    nav->regresarAlCentro();
    frames(10);
    ASSERT_GT(glm::length(camara->localPosition()), 0.5f);
    nav->viajar(otraVista);
    EXPECT_EQ(nav->origenPosCamara, Vec3(0));
    EXPECT_EQ(nav->origenRotCamara, reposo);
    EXPECT_EQ(nav->destino.get(), otraVista);
    EXPECT_TRUE(nav->animando && nav->viajando);

    // The next return comes all the way home and stops there.
    hastaDetenerse();
    nav->regresarAlCentro();
    EXPECT_LT(hastaDetenerse(), 1000);
    EXPECT_FALSE(nav->animando);
    EXPECT_LT(glm::length(camara->localPosition()), navegacion::kLlegada);
    EXPECT_LT(degreesBetween(camara->rotation(), reposo), 0.5f);
}

TEST_F(Navegacion, SecondaryTravelDoesNotCaptureAndGlidesFromWhereTheCameraIs) {
    construir();
    nav->viajar(vista);
    frames(5);
    const Vec3 enCamino = camara->position();
    nav->viajarSecundario(otraVista);
    EXPECT_EQ(nav->origenPosCamara, Vec3(0));
    frames(1);
    EXPECT_VEC3_NEAR(camara->position(),
                     enCamino + (otraVista->position() - enCamino) * (4.0f / 60), 1e-4f);
}

TEST_F(Navegacion, AViewpointDestroyedOnTheWayLeavesTheCameraWhereItGot) {
    construir();
    nav->viajar(vista);
    frames(3);
    const Vec3 aqui = camara->position();
    vista->destroy();
    frames(2);
    EXPECT_FALSE(nav->animando);
    EXPECT_EQ(camara->position(), aqui);
    // The way back still works.
    nav->regresarAlCentro();
    hastaDetenerse();
    EXPECT_LT(glm::length(camara->localPosition()), navegacion::kLlegada);
}

TEST_F(Navegacion, AtRestNothingMoves) {
    construir();
    camara->setLocalPosition({0.2f, 0, 0});
    frames(5);
    EXPECT_EQ(camara->localPosition(), Vec3(0.2f, 0, 0));
}

}  // namespace
