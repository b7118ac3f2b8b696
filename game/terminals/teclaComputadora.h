#pragma once
// A key of the login computer's 3D keyboard. A character key enters its object's name; the
// special keys are the objects named "backspace", "DEL" and "start". Every key clicks and
// moves on every press, whatever the terminal's state.

#include "engine/audio/audio_source.h"
#include "engine/core/codecs.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/enum_codec.h"
#include "game/terminals/manejadorComputadora.h"

class teclaComputadora : public engine::Component {
  public:
    enum class funcion { TeclaNormal = 0, TeclaEspecial = 1 };

    static constexpr float kProfundidad = 0.008f;  // along the key's local Z
    static constexpr float kPulsar = 0.2f, kReposo = 0.25f;

    engine::Ref<manejadorComputadora> computadora;
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the key click
    float posInicial = 0;                     // rest local Z, read at creation
    funcion miFuncion = funcion::TeclaNormal;

    void start() override;
    void onClick() override;

  private:
    void sonar();
    void pulsar();
};

template <>
struct engine::FieldCodec<teclaComputadora::funcion>
    : engine::EnumCodec<engine::FieldCodec<teclaComputadora::funcion>, teclaComputadora::funcion> {
    static constexpr const char* typeName = "key function";
    static constexpr engine::EnumWord<teclaComputadora::funcion> words[] = {
        {teclaComputadora::funcion::TeclaNormal, "TeclaNormal"},
        {teclaComputadora::funcion::TeclaEspecial, "TeclaEspecial"}};
};
