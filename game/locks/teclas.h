#pragma once
// The keys of the five keypads: each kind points at its own lock and sinks its own way.

#include "game/locks/ManejadorCajaFuertePadres.h"
#include "game/locks/manejadorCodigoSalaControl.h"
#include "game/locks/manejadorMaquina.h"
#include "game/locks/manejadorPanelBar.h"
#include "game/locks/manejadorTelefono.h"
#include "game/locks/teclaCodigo.h"

namespace teclas {
using Eje = teclaCodigo::Eje;
// The telephone's keys sink along their local vertical.
inline constexpr teclaCodigo::Pulsacion kTelefono{Eje::Y, 0.01f, false, "Tocaste Tecla"};
// Once the bar's panel or the safe is open, their keys are dead.
inline constexpr teclaCodigo::Pulsacion kPanelBar{Eje::Z, 0.005f, true, "Tocaste Tecla"};
inline constexpr teclaCodigo::Pulsacion kCajaFuerte{Eje::Z, 0.005f, true, "Tocaste Tecla"};
inline constexpr teclaCodigo::Pulsacion kMaquina{Eje::Y, 0.005f, false, "Tocaste Tecla"};
// The control room's keys sink along their local X.
inline constexpr teclaCodigo::Pulsacion kSalaControl{Eje::X, 0.008f, false, "Boton"};
}  // namespace teclas

using tocarBoton = teclaDe<manejadorTelefono, teclas::kTelefono>;
using tocarBotonBar = teclaDe<manejadorPanelBar, teclas::kPanelBar>;
using tocarBotonCajaFuerte = teclaDe<ManejadorCajaFuertePadres, teclas::kCajaFuerte>;
using tocarTecla = teclaDe<manejadorMaquina, teclas::kMaquina>;
using tocarBotonPad = teclaDe<manejadorCodigoSalaControl, teclas::kSalaControl>;
