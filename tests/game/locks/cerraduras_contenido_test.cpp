// Keypad locks and their keys as scene data: the fields every lock and every key shares are
// declared once, on the shared part, and still read and shown for each kind; a key's handler
// must be a lock of its own kind.
#include <gmock/gmock.h>

#include <string>

#include "game/locks/botonReset.h"
#include "game/locks/teclas.h"
#include "tests/engine/content/content_test_support.h"

namespace {

using ::testing::HasSubstr;

class CerradurasContenido : public content_test::ContentTest {
  protected:
    // How many of the type's fields, its own and its base's, bear that name.
    static int campos(const std::string& tipo, const std::string& campo) {
        const engine::TypeInfo* t = engine::Registry::instance().byName(tipo);
        EXPECT_NE(t, nullptr) << tipo;
        int n = 0;
        if (t)
            for (const engine::FieldInfo* f : t->allFields()) n += f->name == campo;
        return n;
    }
};

TEST_F(CerradurasContenido, EveryLockAndEveryKeyHasTheSharedFieldsOnce) {
    for (const char* lock : {"manejadorTelefono", "manejadorPanelBar", "ManejadorCajaFuertePadres",
                             "manejadorMaquina", "manejadorCodigoSalaControl"}) {
        EXPECT_EQ(campos(lock, "sonido"), 1) << lock;
        EXPECT_EQ(campos(lock, "resuelto"), 1) << lock;
    }
    for (const char* key : {"tocarBoton", "tocarBotonBar", "tocarBotonCajaFuerte", "tocarTecla",
                            "tocarBotonPad", "botonReset"}) {
        EXPECT_EQ(campos(key, "sonido"), 1) << key;
        EXPECT_EQ(campos(key, "posInicial"), 1) << key;
        EXPECT_EQ(campos(key, "manejador"), 1) << key;
    }
}

TEST_F(CerradurasContenido, TheSharedFieldsAreReadForTheLockAndItsKey) {
    scene("S", R"([
        {"name": "Fuente", "components": [{"type": "AudioSource"}]},
        {"name": "Telefono", "components": [
            {"type": "manejadorTelefono", "numero": "12", "sonido": {"ref": "Fuente"}}]},
        {"name": "1", "components": [
            {"type": "tocarBoton", "manejador": {"ref": "Telefono"},
             "sonido": {"ref": "Fuente"}}]}])");
    ASSERT_TRUE(load("S")) << rt.lastLoadError;
    auto* fuente = comp<engine::AudioSource>("Fuente");
    auto* tel = comp<manejadorTelefono>("Telefono");
    auto* tecla = comp<tocarBoton>("1");
    ASSERT_TRUE(fuente && tel && tecla);
    EXPECT_EQ(tel->sonido.get(), fuente);
    EXPECT_EQ(tel->numero, "12");
    EXPECT_EQ(tecla->sonido.get(), fuente);
    EXPECT_EQ(tecla->manejador.get(), tel);
    EXPECT_EQ(tel->type()->field("sonido")->write(*tel),
              tecla->type()->field("sonido")->write(*tecla));
}

TEST_F(CerradurasContenido, AKeyRefusesALockOfAnotherKind) {
    scene("S", R"([
        {"name": "Telefono", "components": [{"type": "manejadorTelefono", "numero": "12"}]},
        {"name": "1", "components": [
            {"type": "tocarBotonBar", "manejador": {"ref": "Telefono"}}]}])");
    EXPECT_FALSE(load("S"));
    EXPECT_THAT(rt.lastLoadError,
                HasSubstr("1: tocarBotonBar.manejador: \"Telefono\" has no manejadorPanelBar"));
}

}  // namespace
