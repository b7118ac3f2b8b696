// The notebook: leafing its pages, opening and closing it, and taking notes, once each,
// with the note-taken animation of the inventory.
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/ui/graphic.h"
#include "game/core/animador.h"
#include "game/frontend/escenas_frontend.h"
#include "game/inventory/inventario.h"
#include "game/messages/actualizarLibreta.h"
#include "game/messages/manejadorLibreta.h"

namespace {

// Exercises a notebook of a few pages in a scene that the fixture registers and each test loads.
// The arrows and the button act on the notebook's handler directly, while a note is taken by a
// message, a click or a direct call. Taking a note saves its key, turns the notebook to the note's
// page and starts the inventory's animation, so the tests compare the store, the shown page, the
// animation object and the sound counts. A key already in the store before the load makes the note
// count as taken.
constexpr int kPaginas = 4;

// inv and lib are filled while the scene is being built, so a test must call cargar() before it
// uses them or the helpers.
class Libreta : public EscenasFrontend {
  protected:
    // Registers a builder and creates nothing yet. The builder reads notas when the scene loads,
    // by which time the members are initialised.
    Libreta() {
        fuente.escenas["Casa_Entrada"] = [this] {
            auto& raiz = crear("Inventario");
            inv = &raiz.addComponent<inventario>();
            // The note-taken animation: image, pencil animation and sound.
            auto& anim = crear("LibretaAnimada", &raiz);
            anim.addComponent<engine::Image>().color.a = 0;
            anim.addComponent<engine::AudioSource>().clip = clip("lapiz");
            auto& animator = anim.addComponent<engine::Animator>();
            engine::AnimationKey k;
            k.time = 1;
            // The clip carries the trigger's name, which is what the test later expects from
            // playingTrigger().
            animator.clips.push_back(engine::AnimationClip{animador::kDisparador, {k}});
            anim.addComponent<animador>();
            // Starts inactive, so the tests can read an active object as the sign that a note was
            // just taken.
            anim.setActive(false);
            inv->LibretaAnimada = &anim;

            auto& boton = crear("BotonLibreta");
            boton.addComponent<engine::AudioSource>().clip = clip("pagina");
            lib = &boton.addComponent<manejadorLibreta>();
            lib->boton = &boton.addComponent<engine::Image>();
            lib->boton->sprite = "libretaCerrada";
            lib->abierto = "libretaAbierta";
            lib->cerrado = "libretaCerrada";
            auto& vista = crear("Libreta");
            lib->Libreta = &vista;
            for (int i = 0; i < kPaginas; ++i) {
                auto& p = crear("Pagina" + std::to_string(i), &vista);
                // Page 0 alone is active, in step with the handler's starting pagActual of 0.
                p.setActive(i == 0);
                lib->paginas.emplace_back(&p);
            }
            vista.setActive(false);

            for (const auto& [nombre, pagina, tactil] : notas) {
                auto& o = crear(nombre);
                auto& n = o.addComponent<actualizarLibreta>();
                // The store key is the object's name plus a suffix, as in "PizarraAnotado"; the
                // tests build the same string.
                n.llaveSalvado = nombre + "Anotado";
                n.pagina = pagina;
                n.esTactil = tactil;
            }
        };
    }

    // The only page shown, or -1.
    int paginaVisible() {
        // Reads each page's own active flag, not its visibility in the hierarchy, so the answer
        // also holds while the closed notebook hides its pages. Two active pages fail the test,
        // and the later one is returned.
        int visible = -1;
        for (int i = 0; i < kPaginas; ++i)
            if (lib->paginas[i]->activeSelf()) {
                EXPECT_EQ(visible, -1) << "two pages shown";
                visible = i;
            }
        return visible;
    }
    actualizarLibreta& nota(const std::string& nombre) {
        return *at(nombre).getComponent<actualizarLibreta>();
    }
    engine::Object& animacion() { return *inv->LibretaAnimada; }

    struct Nota {
        std::string nombre;
        int pagina;
        bool tactil;
    };
    // No note points to page 0, so a taken note always shows as a change from the starting page.
    std::vector<Nota> notas = {{"Pizarra", 2, false}, {"Foto", 3, true}, {"Carta", 1, false}};
    engine::Ref<inventario> inv;
    engine::Ref<manejadorLibreta> lib;
};

TEST_F(Libreta, TheArrowsLeafEveryPageAndStopAtBothEnds) {
    cargar("Casa_Entrada");
    lib->cambiarIzquierda();  // page 0: nothing
    EXPECT_EQ(lib->pagActual, 0);
    EXPECT_EQ(paginaVisible(), 0);
    EXPECT_EQ(sonado("pagina"), 0);

    // Three turns lead from page 0 to page 3, and each plays one sound, so the sound count equals
    // the number of real turns.
    for (int i = 1; i < kPaginas; ++i) {
        lib->cambiarDerecha();
        EXPECT_EQ(lib->pagActual, i);
        EXPECT_EQ(paginaVisible(), i);
    }
    EXPECT_EQ(sonado("pagina"), kPaginas - 1);

    // Cleared so that "Tope" must come from the press on the last page and not from the earlier
    // one on page 0.
    rt.log().clear();
    lib->cambiarDerecha();  // the last page
    EXPECT_EQ(lib->pagActual, kPaginas - 1);
    EXPECT_EQ(paginaVisible(), kPaginas - 1);
    EXPECT_EQ(sonado("pagina"), kPaginas - 1);
    EXPECT_TRUE(enLog("Tope"));

    lib->cambiarIzquierda();
    EXPECT_EQ(paginaVisible(), kPaginas - 2);
    EXPECT_EQ(sonado("pagina"), kPaginas);
}

TEST_F(Libreta, TheButtonOpensWithASoundAndClosesSilently) {
    cargar("Casa_Entrada");
    lib->accionar();
    EXPECT_TRUE(lib->libretaAbierta);
    EXPECT_TRUE(lib->Libreta->activeSelf());
    EXPECT_EQ(lib->boton->sprite, "libretaAbierta");
    EXPECT_EQ(sonado("pagina"), 1);
    lib->accionar();
    EXPECT_FALSE(lib->libretaAbierta);
    EXPECT_FALSE(lib->Libreta->activeSelf());
    EXPECT_EQ(lib->boton->sprite, "libretaCerrada");
    // Still 1 from the opening: closing added no sound.
    EXPECT_EQ(sonado("pagina"), 1);
}

TEST_F(Libreta, ANoteTakenWhileClosedTurnsThePageAndPlaysTheAnimationOnce) {
    cargar("Casa_Entrada");
    frames(1);
    at("Pizarra").send("ActualizarLibreta");  // as its view node or puzzle sends it
    EXPECT_TRUE(store().getBool("PizarraAnotado", false));
    EXPECT_EQ(lib->pagActual, 2);
    EXPECT_EQ(paginaVisible(), 2);
    EXPECT_FALSE(lib->libretaAbierta);
    // The page is turned behind the closed notebook; taking a note does not open it.
    EXPECT_FALSE(lib->Libreta->activeSelf());
    EXPECT_TRUE(animacion().activeSelf());

    wait(0.4);  // faded in: the pencil moves and its sound plays
    EXPECT_EQ(animacion().getComponent<engine::Animator>()->playingTrigger(),
              animador::kDisparador);
    EXPECT_EQ(sonado("lapiz"), 1);
    // 3.1 s after the note was taken the animation has switched itself off again.
    wait(2.7);
    EXPECT_FALSE(animacion().activeSelf());

    // Taken: again, nothing.
    lib->pagActual = 0;
    lib->mostraPagina(0);
    at("Pizarra").send("ActualizarLibreta");
    EXPECT_EQ(paginaVisible(), 0);
    EXPECT_FALSE(animacion().activeSelf());

    lib->pagActual = 2;
    lib->mostraPagina(2);
    lib->accionar();  // opens on the noted page
    EXPECT_EQ(paginaVisible(), 2);
    EXPECT_TRUE(lib->Libreta->activeInHierarchy());
}

TEST_F(Libreta, ANoteTakenInAnEarlierRunDoesNothing) {
    // Written before the load, as a saved game would have it; after one frame the note already
    // counts as taken.
    store().setBool("CartaAnotado", true);
    cargar("Casa_Entrada");
    frames(1);
    EXPECT_TRUE(nota("Carta").anotado);
    at("Carta").send("ActualizarLibreta");
    EXPECT_EQ(lib->pagActual, 0);
    EXPECT_EQ(paginaVisible(), 0);
    EXPECT_FALSE(animacion().activeSelf());
    // Longer than the 0.4 s after which a fresh note has played its pencil sound.
    wait(0.5);
    EXPECT_EQ(sonado("lapiz"), 0);
}

TEST_F(Libreta, OnlyATouchNoteIsTakenByAClick) {
    cargar("Casa_Entrada");
    frames(1);
    struct Caso {
        const char* nombre;
        bool tomada;
        int pagina;
    } casos[] = {{"Pizarra", false, 0}, {"Foto", true, 3}};
    // Both rows share one scene, so Pizarra must come first: its expected page 0 holds only until
    // Foto turns the notebook to page 3.
    for (const auto& c : casos) {
        click(at(c.nombre));
        EXPECT_EQ(nota(c.nombre).anotado, c.tomada) << c.nombre;
        // Asks whether the key exists, so an ignored click may not even write a false.
        EXPECT_EQ(store().has(std::string(c.nombre) + "Anotado"), c.tomada) << c.nombre;
        EXPECT_EQ(lib->pagActual, c.pagina) << c.nombre;
    }
}

TEST_F(Libreta, ANoteWithoutNotebookOrInventoryIsStillRemembered) {
    cargar("Casa_Entrada");
    frames(1);
    auto& n = nota("Carta");
    // Clears the note's own references after the first frame; the fixture's inv is separate and
    // still reaches the animation object below.
    n.lib.reset();
    n.inv.reset();
    n.ActualizarLibreta();
    EXPECT_TRUE(store().getBool("CartaAnotado", false));
    EXPECT_FALSE(animacion().activeSelf());
}

}  // namespace
