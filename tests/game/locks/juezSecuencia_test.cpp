// An order entered step by step: every beginning goes on, the whole order completes, and any
// other entry is a wrong step.
#include "game/locks/juezSecuencia.h"

#include <gtest/gtest.h>

namespace {

using V = Juicio::Veredicto;

TEST(JuezSecuencia, JudgesTheEntryAgainstTheBeginningsOfTheOrder) {
    struct Caso {
        const char* entrada;
        const char* orden;
        V veredicto;
        size_t pasos;
    } casos[] = {
        {"C", "CFBDAE", V::Sigue, 1},
        {"CFBDA", "CFBDAE", V::Sigue, 5},
        {"CFBDAE", "CFBDAE", V::Completo, 6},
        {"F", "CFBDAE", V::Error, 1},        // a wrong first step
        {"CFD", "CFBDAE", V::Error, 3},      // wrong after good ones
        {"CC", "CFBDAE", V::Error, 2},       // the same pin twice
        {"XCFBDAE", "CFBDAE", V::Error, 7},  // the order after a wrong step is no use
        {"CFBDAEC", "CFBDAE", V::Error, 7},  // a step past the whole order
        {"", "CFBDAE", V::Error, 0},         // nothing entered
        {"7", "", V::Error, 1},              // an empty order
        {"", "", V::Error, 0},               // is never completed
        {"cfb", "CFBDAE", V::Error, 3},      // case counts
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.entrada) + " / " + c.orden);
        const Juicio j = juzgarSecuencia(c.entrada, c.orden);
        EXPECT_EQ(j.veredicto, c.veredicto);
        EXPECT_EQ(j.pasos, c.pasos);
        EXPECT_EQ(j.sigue(), c.veredicto == V::Sigue);
        EXPECT_EQ(j.completo(), c.veredicto == V::Completo);
        EXPECT_EQ(j.error(), c.veredicto == V::Error);
    }
}

}  // namespace
