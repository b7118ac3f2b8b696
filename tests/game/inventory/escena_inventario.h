#pragma once
// The standard UI of a game scene for the item tests: the inventory bar with its five slots,
// the frame and label of the selected name, the open/close button, the inventory-full
// Mensaje, and the message panel "MensajeDinamico"; and eight items in the database.

#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/fixture.h"
#include "game/inventory/BaseDatosItems.h"
#include "game/inventory/abrirInventario.h"
#include "game/inventory/imagenItem.h"
#include "game/inventory/inventario.h"
#include "game/messages/Mensaje.h"
#include "game/messages/mostrarMensaje.h"

// The five strings of a text, told apart by language.
inline Texto textoDe(const std::string& en) {
    return Texto{en, en + " (ES)", en + " (IT)", en + " (FR)", en + " (DE)", true};
}

class EscenaInventario : public GameFixture {
  protected:
    static constexpr int kItems = 8;
    static constexpr float kYCerrado = -300, kYAbierto = -200;
    // Slot i stands at this local height: distinct, so that the name label's place tells
    // which slot it is under.
    static float alturaRanura(int i) { return 200.0f - 50.0f * static_cast<float>(i); }

    EscenaInventario() {
        for (int i = 0; i < kItems; ++i) {
            const std::string n = std::to_string(i);
            rt.service<BaseDatosItems>().agregar(Item{i, "icono" + n, "Item " + n, "Objeto " + n,
                                                      "Oggetto " + n, "Objet " + n, "Ding " + n});
        }
    }

    ItemPtr item(int id) { return rt.service<BaseDatosItems>().item(id); }

    // Inside scene(): the inventory and the message panel.
    void construirUI() {
        auto& raiz = make("Inventario");
        auto& lleno = raiz.addComponent<Mensaje>();
        lleno.textoMensaje = textoDe("Inventory full");
        inv = &raiz.addComponent<inventario>();
        inv->IconoInv = "vacio";

        auto rect = [&](const std::string& nombre, engine::Object* padre,
                        float y) -> engine::Object& {
            auto& o = make(nombre, padre);
            o.addComponent<engine::RectTransform>();
            o.setLocalPosition({0, y, 0});
            return o;
        };
        auto& panel = rect("Panel", &raiz, kYCerrado);
        inv->panelInventario = panel.getComponent<engine::RectTransform>();
        inv->posAbierto =
            rect("PosAbierto", &raiz, kYAbierto).getComponent<engine::RectTransform>();
        inv->posCerrado =
            rect("PosCerrado", &raiz, kYCerrado).getComponent<engine::RectTransform>();
        inv->boton = rect("Boton", &raiz, 0).getComponent<engine::RectTransform>();
        boton = &inv->boton->object();
        boton->addComponent<abrirInventario>();
        auto& marco = rect("Marco", &raiz, 0).addComponent<engine::Image>();
        marco.color.a = 0;
        inv->MarcoNombre = &marco;
        auto& etiqueta = rect("Nombre", &raiz, 0);
        etiqueta.setLocalPosition({7, 0, 3});
        inv->nombre = &etiqueta.addComponent<engine::Text>();
        auto& libreta = make("LibretaAnimada", &raiz);
        libreta.setActive(false);
        inv->LibretaAnimada = &libreta;
        inv->imagenesItems.clear();
        for (int i = 0; i < inventario::numeroItems; ++i) {
            auto& ranura = rect("Ranura" + std::to_string(i), &panel, alturaRanura(i));
            auto& imagen = ranura.addComponent<engine::Image>();
            imagen.sprite = "escena";  // what the scene shows before any redraw
            ranura.addComponent<imagenItem>();
            inv->imagenesItems.emplace_back(&imagen);
            ranuras.push_back(&ranura);
        }

        auto& mensajero = make("MensajeDinamico");
        auto& fondo = mensajero.addComponent<engine::Image>();
        fondo.color.a = 0;
        auto& texto = make("Texto", &mensajero).addComponent<engine::Text>();
        texto.color.a = 0;
        panelMensajes = &mensajero.addComponent<mostrarMensaje>();
        panelMensajes->mensaje = &texto;
    }

    // The id shown in each slot, from both its picture and its imagenItem; -1 for an empty
    // slot (which must show the empty picture).
    std::vector<int> ranurasMostradas() {
        std::vector<int> out;
        for (auto* r : ranuras) {
            auto* ii = r->getComponent<imagenItem>();
            const std::string& sprite = r->getComponent<engine::Image>()->sprite;
            if (!ii->item) {
                EXPECT_EQ(sprite, "vacio") << r->name();
                out.push_back(-1);
            } else {
                EXPECT_EQ(sprite, ii->item->sprite) << r->name();
                out.push_back(ii->item->id);
            }
        }
        return out;
    }
    std::vector<int> idsLlevados() const {
        std::vector<int> out;
        for (auto& it : inv->items) out.push_back(it->id);
        return out;
    }
    std::vector<int32_t> guardado() { return store().getInts(inventario::kLlave); }

    const std::string& textoPanel() { return panelMensajes->mensaje->text; }
    float alfaTexto() { return panelMensajes->mensaje->color.a; }
    float alfaFondo() { return panelMensajes->object().getComponent<engine::Image>()->color.a; }
    float alfaMarco() { return inv->MarcoNombre->color.a; }
    float yPanel() { return inv->panelInventario->object().position().y; }
    float giroBoton() { return boton->localEulerAngles().z; }

    engine::Ref<inventario> inv;
    engine::Ref<mostrarMensaje> panelMensajes;
    engine::Object* boton = nullptr;
    std::vector<engine::Object*> ranuras;
};
