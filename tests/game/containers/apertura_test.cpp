// The opening sequences of the twelve containers beside the fuse box, at the moments their
// steps begin and end, with their sounds and what they hand over.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "game/containers/escena_contenedores.h"

namespace {

using Ids = std::vector<int>;
using C = EscenaContenedores;

// Adds nothing to its base but the suite's name. A test passes cargar() the member function that
// arms one container, calls usar(), then steps hasta() to points mostly 0.05 s either side of a
// step's start or end, so that both too early and too late fail.
class Apertura : public EscenaContenedores {};

TEST_F(Apertura, TrunkCardScreenLatchesCardOutAndLid) {
    cargar(&C::armarBaul);
    // Lambdas rather than copies, so colour and position are read afresh at each check while the
    // sequence runs.
    auto pantalla = [&] { return baul->PantallaTarjeta->material().color; };
    auto tarjetaZ = [&] { return baul->tarjeta->localPosition().z; };
    usar();
    EXPECT_TRUE(visible(baul->contenido));
    EXPECT_TRUE(visible(baul->tarjeta));
    hasta(0.95);
    EXPECT_EQ(tarjetaZ(), 0);
    hasta(2.05);
    EXPECT_TRUE(cerca(tarjetaZ(), 0.28f)) << "the card is in";
    hasta(2.45);
    EXPECT_TRUE(sonidos().empty());
    EXPECT_EQ(pantalla(), engine::Color::white());
    hasta(2.55);
    EXPECT_EQ(sonidos(), Sonidos{"sonido"}) << "the reader's tone as the screen turns";
    hasta(3.45);
    // The latches have about half a second: untouched here at 3.45 s, fully turned at 4.05 s, when
    // the lid has just left its place.
    for (auto& s : baul->seguros) EXPECT_TRUE(quieto(s));
    hasta(3.95);
    EXPECT_TRUE(quieto(baul->tapa)) << "the lid starts at 4 s";
    hasta(4.05);
    EXPECT_EQ(pantalla(), (engine::Color{0, 1, 0, 1}));
    for (auto& s : baul->seguros) EXPECT_TRUE(giro(s, {-80, 0, 0})) << s->name();
    EXPECT_FALSE(quieto(baul->tapa));
    hasta(5.45);
    EXPECT_TRUE(visible(baul->tarjeta));
    hasta(5.55);
    EXPECT_FALSE(visible(baul->tarjeta)) << "hidden once it came out";
    // The card ends at 0.38, beyond the 0.28 of being in, and not back at the 0 it started from.
    EXPECT_TRUE(cerca(tarjetaZ(), 0.38f));
    hasta(6.05);
    EXPECT_TRUE(giro(baul->tapa, {-70, 0, 0}));
    EXPECT_EQ(sonidos(), Sonidos{"sonido"});
}

TEST_F(Apertura, BottleCorkscrewPopsTheCorkAndTheCompartmentRises) {
    cargar(&C::armarBotella);
    usar();
    EXPECT_TRUE(visible(botella->sacacorchos));
    EXPECT_TRUE(visible(botella->contenido));
    hasta(1);
    // A point in mid-movement: strict bounds show the corkscrew on its way without tying the test
    // to an easing curve.
    const float y = botella->sacacorchos->localPosition().y;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 1.84f);
    EXPECT_FALSE(quieto(botella->sacacorchos));
    hasta(1.65);
    EXPECT_TRUE(sonidos().empty());
    hasta(1.75);
    EXPECT_FALSE(visible(botella->sacacorchos));
    EXPECT_EQ(sonidos(), (Sonidos{"sonido", "sCorcho"})) << "the pop";
    hasta(1.95);
    EXPECT_EQ(botella->compartimiento->localPosition().y, 0) << "rises from 2 s";
    hasta(4.05);
    EXPECT_TRUE(abiertaBotella());
}

TEST_F(Apertura, ChestKeyEntersTurnsThenPadlockHaspAndLid) {
    cargar(&C::armarCofre);
    usar();
    EXPECT_TRUE(visible(cofre->llave));
    EXPECT_EQ(sonidos(), Sonidos{"sLlave"});
    hasta(1.45);
    EXPECT_TRUE(quieto(cofre->llave)) << "the turn waits for the key to be in";
    hasta(1.55);
    EXPECT_TRUE(cerca(cofre->llave->localPosition().y, -0.013f));
    hasta(2.25);
    EXPECT_FALSE(quieto(cofre->llave)) << "turning from 1.5 s";
    hasta(4.45);
    EXPECT_TRUE(visible(cofre->candado));
    EXPECT_FALSE(visible(cofre->contenido));
    // The click volume stays until the padlock drops; for the disc and the ice cube it goes at the
    // click itself.
    EXPECT_TRUE(volumenActivo());
    hasta(4.55);
    EXPECT_TRUE(cerca(cofre->llave->localPosition().y, -0.03f));
    EXPECT_FALSE(visible(cofre->candado)) << "the padlock drops at 4.5 s";
    EXPECT_TRUE(visible(cofre->contenido));
    EXPECT_FALSE(volumenActivo());
    EXPECT_TRUE(quieto(cofre->Tapa));
    hasta(5.05);
    EXPECT_TRUE(giro(cofre->placa, {-200, 0, 0}));
    hasta(6.05);
    EXPECT_TRUE(abiertoCofre());
}

TEST_F(Apertura, DiscArmSwingsOnWavesShowAndItSpinsForGood) {
    // The disc saves under a constant of its own, so cargar() is told to use that key.
    cargar(&C::armarDisco, manejadorColocarDisco::kLlave);
    usar();
    EXPECT_EQ(sonidos(), Sonidos{"sColocar"});
    EXPECT_TRUE(visible(disco->disco));
    EXPECT_FALSE(volumenActivo());
    hasta(1);
    EXPECT_GT(angulo(disco->disco->localRotation(), {1, 0, 0, 0}), 45) << "spins at once";
    hasta(1.95);
    EXPECT_FALSE(visible(disco->ondas));
    // The arm's square position is the playing one: it is still off it at 1.95 s and on it at 2.05
    // s, when the waves appear.
    EXPECT_FALSE(quieto(disco->aguja));
    hasta(2.05);
    EXPECT_TRUE(quieto(disco->aguja));
    EXPECT_TRUE(visible(disco->ondas));
    // Two minutes is far past the other steps, so a tween still alive here is the endless spin.
    hasta(120);
    EXPECT_TRUE(engine::tween::isTweening(*disco->disco)) << "the spin never stops";
}

TEST_F(Apertura, ARestoredDiscWaitsTwoSecondsBeforeSpinning) {
    store().setBool(manejadorColocarDisco::kLlave, true);
    cargar(&C::armarDisco, manejadorColocarDisco::kLlave);
    EXPECT_TRUE(colocadoDisco());
    // The restored disc is in place at once, but its spin starts late: still at 1.9 s, more than
    // 45 degrees round at 3 s.
    hasta(1.9);
    EXPECT_TRUE(quieto(disco->disco));
    hasta(3);
    EXPECT_GT(angulo(disco->disco->localRotation(), {1, 0, 0, 0}), 45);
    hasta(60);
    EXPECT_TRUE(engine::tween::isTweening(*disco->disco));
    EXPECT_TRUE(sonidos().empty());
}

TEST_F(Apertura, IceCubeIsInTheInventoryBeforeItsMeshesVanishAndGoesASecondLater) {
    cargar(&C::armarCuboHielo);
    usar();
    // The volume goes at the click although the object itself lasts a second longer, so the
    // vanished cube cannot be clicked again in between.
    EXPECT_FALSE(volumenActivo());
    EXPECT_EQ(idsLlevados(), Ids{kEntregado});
    // The saved list holds the item as early as the carried one, without waiting for the object to
    // go.
    EXPECT_EQ(guardado(), std::vector<int32_t>{kEntregado});
    EXPECT_EQ(sonidos(), Sonidos{"sonido"});
    EXPECT_EQ(cubo->meshes.size(), 2u);
    for (auto& m : contenedor->getComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_FALSE(m->enabled());
    hasta(0.95);
    EXPECT_TRUE(contenedor->activeSelf()) << "its sound has a second";
    hasta(1.05);
    EXPECT_FALSE(contenedor->activeSelf());
}

TEST_F(Apertura, MeltingGlowsShrinksTheIceGivesTheCakeAndTheGlowFades) {
    cargar(&C::armarDerretir);
    auto alfa = [&](size_t i) { return derretir->calores[i]->material().color.a; };
    usar();
    EXPECT_EQ(sonidos(), Sonidos{"sDerretir"});
    EXPECT_TRUE(visible(derretir->cuboHielo));
    EXPECT_TRUE(visible(derretir->pastel));
    hasta(0.5);
    EXPECT_GT(alfa(0), 0);
    EXPECT_LT(alfa(0), 0.7f);
    hasta(1.05);
    for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(alfa(i), 0.7f);
    // The ice takes twice as long as the glow: at 1.05 s the glow is full while the cube is still
    // between 1 and 0.
    const float s = derretir->cuboHielo->localScale().x;
    EXPECT_GT(s, 0);
    EXPECT_LT(s, 1);
    hasta(1.95);
    EXPECT_TRUE(inv->items.empty());
    hasta(2.05);
    EXPECT_EQ(derretir->cuboHielo->localScale(), engine::Vec3(0));
    EXPECT_FALSE(visible(derretir->pastel));
    EXPECT_EQ(idsLlevados(), Ids{kEntregado}) << "the cake is given";
    EXPECT_EQ(sonidos(), (Sonidos{"sDerretir", "sTomar"}));
    // 2 s of melting, 0.5 s of waiting and 2 s of fading end at 4.5 s, so 4.55 s finds both glows
    // at exactly 0.
    hasta(2.45);
    EXPECT_FLOAT_EQ(alfa(0), 0.7f) << "the glow waits 0.5 s";
    hasta(4.55);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(alfa(i), 0);
}

// Only the solved flag and the cake outlive the reload. The models return as the scene sets them,
// and a second usar() stays silent because the use is already solved.
TEST_F(Apertura, MeltingRestoresNothingAfterAReload) {
    cargar(&C::armarDerretir);
    usar();
    hasta(5);
    cargar(&C::armarDerretir);
    EXPECT_FALSE(visible(derretir->cuboHielo)) << "the models as the scene gives them";
    EXPECT_FALSE(visible(derretir->pastel));
    EXPECT_TRUE(uso->resuelto);
    EXPECT_EQ(idsLlevados(), Ids{kEntregado}) << "one cake";
    usar();
    hasta(3);
    EXPECT_TRUE(sonidos().empty()) << "the melting does not run again";
}

TEST_F(Apertura, FloatingBoxDriftsToItsMarkerAndYieldsItsItem) {
    cargar(&C::armarFlotante);
    // Taken before the use, so the arrival is compared with where the marker stood at the start.
    const engine::Vec3 destino = flotante->destino->position();
    usar();
    EXPECT_FALSE(visible(flotante->puerta));
    EXPECT_FALSE(visible(flotante->boton));
    EXPECT_EQ(sonidos(), Sonidos{"sonido"});
    hasta(1);
    EXPECT_GT(flotante->caja->position().z, 0);
    EXPECT_LT(flotante->caja->position().z, destino.z);
    hasta(1.95);
    EXPECT_TRUE(inv->items.empty());
    EXPECT_TRUE(visible(flotante->caja));
    hasta(2.05);
    EXPECT_EQ(flotante->caja->position(), destino);
    EXPECT_EQ(idsLlevados(), Ids{kEntregado});
    EXPECT_TRUE(vaciadoFlotante());
}

TEST_F(Apertura, FreezerLeavesTheViewThenLatchAndLidWithTheirSounds) {
    cargar(&C::armarFreezer);
    int regresos = 0;
    // Subscribed before the use, because the camera's return comes within it and a later listener
    // would count 0.
    manejadorRegresar::suscribir(*contenedor, [&] { ++regresos; });
    usar();
    EXPECT_EQ(regresos, 1) << "the camera leaves the close view";
    EXPECT_TRUE(visible(freezer->contenido));
    EXPECT_FALSE(visible(freezer->candado));
    EXPECT_EQ(sonidos(), Sonidos{"sAbrir"});
    hasta(0.45);
    EXPECT_TRUE(quieto(freezer->seguro));
    hasta(1.45);
    EXPECT_FALSE(quieto(freezer->seguro));
    EXPECT_EQ(sonidos(), Sonidos{"sAbrir"});
    EXPECT_TRUE(quieto(freezer->tapa));
    hasta(1.55);
    EXPECT_TRUE(giro(freezer->seguro, {0, 0, 160}));
    EXPECT_EQ(sonidos(), (Sonidos{"sAbrir", "sPuerta"})) << "the lid's sound as it starts";
    hasta(3.55);
    EXPECT_TRUE(giro(freezer->tapa, {0, 0, 60}));
}

TEST_F(Apertura, HologramCartridgeSlidesInThenTheHologramShows) {
    cargar(&C::armarHolo);
    usar();
    EXPECT_EQ(sonidos(), Sonidos{"sonido"});
    EXPECT_TRUE(visible(holo->cartucho));
    // The controls open and the container's own volume closes at the same click, while the
    // cartridge is still sliding in.
    EXPECT_TRUE(visible(holo->volumenControles)) << "controls reachable at once";
    EXPECT_FALSE(volumenActivo());
    hasta(0.95);
    EXPECT_FALSE(visible(holo->proyeccion));
    hasta(1.05);
    EXPECT_TRUE(visible(holo->proyeccion));
    EXPECT_EQ(sonidos(), (Sonidos{"sonido", "sInsertar"}));
    EXPECT_TRUE(cargadoHolo());
}

TEST_F(Apertura, WhiteboardTakesTheNoteShowsTheEraserAndFadesTheScribbles) {
    cargar(&C::armarPizarra);
    usar();
    EXPECT_TRUE(store().getBool(kNota, false)) << "the note is taken at once";
    EXPECT_TRUE(inv->LibretaAnimada->activeSelf()) << "with its note-taken animation";
    EXPECT_TRUE(visible(pizarra->borrador));
    EXPECT_EQ(sonidos(), Sonidos{"sonido"});
    // The fade lasts 5 s: part way at 2.5 s, a trace left at 4.9 s, nothing at 5.05 s.
    hasta(2.5);
    EXPECT_GT(alfaGarabatos(), 0);
    EXPECT_LT(alfaGarabatos(), 1);
    hasta(4.9);
    EXPECT_GT(alfaGarabatos(), 0);
    hasta(5.05);
    EXPECT_EQ(alfaGarabatos(), 0);
}

TEST_F(Apertura, AWipedBoardLeavesTheScribbleAssetAsItWasForANewGame) {
    // Fetched from the shared assets so that the original can be looked at after this board has
    // faded. Had the fade changed the original, the next new game would begin with a blank board.
    const engine::MaterialPtr asset = rt.service<engine::Assets>().material("garabatos");
    cargar(&C::armarPizarra);
    usar();
    hasta(6);
    EXPECT_EQ(alfaGarabatos(), 0);
    EXPECT_EQ(asset->color.a, 1) << "only this board's scribbles went";
    // Clears the solved state, so the reload is a new game and not a return to the wiped board.
    store().deleteAll();  // a restart from the options
    cargar(&C::armarPizarra);
    EXPECT_EQ(alfaGarabatos(), 1) << "the new game's board is scribbled over again";
}

TEST_F(Apertura, CeilingProjectorShowsItsPictureWithItsSound) {
    cargar(&C::armarProyector);
    usar();
    EXPECT_TRUE(visible(proyector->telon));
    EXPECT_EQ(sonidos(), Sonidos{"sonido"});
}

TEST_F(Apertura, CactusGivesItsItemAndTheGlintGoes) {
    // The key is again the component's own, and the last check finds it set.
    cargar(&C::armarCatus, manejadorCatus::kLlave);
    usar();
    EXPECT_EQ(sonidos(), Sonidos{"sonido"});
    EXPECT_EQ(idsLlevados(), Ids{kEntregado});
    EXPECT_FALSE(visible(catus->brillo));
    EXPECT_TRUE(store().getBool(manejadorCatus::kLlave, false));
}

}  // namespace
