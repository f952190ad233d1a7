// The points of one QSO: the order of the rules, the band fields, distance
// points and the rules of the contests known by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/multiplicadores.h"
#include "scoring/puntos_qso.h"
#include "scoring/puntuacion_prueba.h"

namespace scoring {
namespace {

// Each test gets a fresh fixture, so settings changed in one test do not carry into the next.
// Within a test, changes apply to every later expectation.
class PuntosQso : public ::testing::Test {
 protected:
  // The initialization order follows the declaration order of the members below. `paises` must
  // stay declared before `opciones` and `anteriores`, because `anteriores` is built from `*paises`
  // and `opciones`.
  PuntosQso() : paises(prueba::PaisesPuntos()), anteriores(*paises, opciones) {
    config.NombreConcurso = "CONCURSO PRUEBA";
    config.RecibirPuntos = true;
    concursante.Indicativo = "QQ1ABC";
    // The same-country tests compare the worked station's country with this value, which `Qso`
    // copies into `DxccEstacionBase`.
    concursante.Dxcc = "Q1";
    concursante.Continente = "EU";
  }

  // A QSO with the worked station's country and continent looked up.
  DatosQso Qso(const std::string& indicativo, const std::string& banda = "14000", const std::string& modo = "CW",
               const std::string& entrada = "") {
    DatosQso q;
    q.Indicativo = indicativo;
    q.Banda = banda;
    q.Modo = modo;
    q.Concursante = concursante.Indicativo;
    q.PuntosRecibidos = entrada;
    q.DxccEstacionBase = concursante.Dxcc;
    std::string waz;
    // The zone is looked up but thrown away. Only the country and continent feed the rules tested
    // here.
    ObtienePaisZonaContinente(*paises, indicativo, q.Dxcc, waz, q.Continente);
    return q;
  }

  // `q` is taken by value, so a caller's `DatosQso` can be scored again after its fields change.
  // The entry value from `Qso` is what comes back when no rule sets the points.
  std::string Puntos(DatosQso q) {
    // The context is rebuilt on each call, so changes to `config`, `especiales` or `distancia`
    // made between expectations are seen.
    const ContextoPuntos c{config, especiales, *paises, distancia};
    CalculaPuntosQso(q, concursante, anteriores, c);
    return q.PuntosRecibidos;
  }

  std::unique_ptr<TablasPaises> paises;
  OpcionesMultiplicadores opciones;
  QsosAnteriores anteriores;
  ConfiguracionPuntos config;
  EstacionesEspeciales especiales;
  DatosConcursante concursante;
  // A fixed distance keeps the distance tests free of locator arithmetic.
  DistanciaLocators distancia = [](const std::string&, const std::string&) { return 123.5f; };
};

TEST_F(PuntosQso, CamposPorBandaYContinente) {
  config.MismoContinente[3] = "2";  // 10 MHz
  config.DistintoContinente[3] = "5";
  config.MismoContinente[4] = "7";  // 14 MHz
  // Filling the other fields with 9 shows that the "0" for bands 50 and 27500 comes from their
  // having no field at all.
  for (auto& c : config.MismoContinente)
    if (c.empty()) c = "9";
  for (auto& c : config.DistintoContinente)
    if (c.empty()) c = "9";
  EXPECT_EQ(Puntos(Qso("EA1AA", "10000")), "2");
  EXPECT_EQ(Puntos(Qso("W1AW", "10000")), "5");
  EXPECT_EQ(Puntos(Qso("EA1AA", "14000")), "7");
  EXPECT_EQ(Puntos(Qso("EA1AA", "50")), "0") << "another country on 50";
  EXPECT_EQ(Puntos(Qso("EA1AA", "27500")), "0");
  config.MismoContinente[4] = "";
  EXPECT_EQ(Puntos(Qso("EA1AA", "14000")), "0") << "an empty field";
}

TEST_F(PuntosQso, MismoPais) {
  // When `PuntosMismoPais` is empty, the entry is kept as it is: "4" stays "4" and an empty entry
  // stays empty.
  EXPECT_EQ(Puntos(Qso("QQ2XY", "14000", "CW", "4")), "4") << "empty PuntosMismoPais keeps the entry value";
  EXPECT_EQ(Puntos(Qso("QQ2XY")), "");
  config.PuntosMismoPais = "1";
  EXPECT_EQ(Puntos(Qso("QQ2XY", "14000", "CW", "4")), "1");
}

TEST_F(PuntosQso, SinPuntosPorQsoQuedaLaEntrada) {
  // When per-QSO points are off, every band field is ignored, even though all are set to 9.
  config.RecibirPuntos = false;
  config.MismoContinente.fill("9");
  EXPECT_EQ(Puntos(Qso("EA1AA", "14000", "CW", "6")), "6");
}

TEST_F(PuntosQso, EstacionesEspecialesAntesQueLosCampos) {
  config.MismoContinente.fill("9");
  // EA1AA matches this entry and gets 2 instead of the field's 9, while EA2BB falls through to the
  // field.
  especiales.Anade({std::string("EA1AA"), "*", "*", "*", "*", "*", 2, std::string("*")});
  EXPECT_EQ(Puntos(Qso("EA1AA")), "2");
  EXPECT_EQ(Puntos(Qso("EA2BB")), "9");
}

TEST_F(PuntosQso, Distancia) {
  config.RecibirPuntosPorKM = true;
  // Distance points come out as the distance itself, printed with its decimals.
  EXPECT_EQ(Puntos(Qso("EA1AA", "14000", "CW")), "123.5");
  config.NombreConcurso = "COMARCAS CATALANAS";
  // For this contest a CW QSO doubles the distance (123.5 × 2 = 247), while phone keeps it.
  EXPECT_EQ(Puntos(Qso("EA1AA", "14000", "CW")), "247");
  EXPECT_EQ(Puntos(Qso("EA1AA", "14000", "PH")), "123.5");
  config.NombreConcurso = "VGE SPRINT";
  EXPECT_EQ(Puntos(Qso("EA1AA", "14000", "CW")), "123.5") << "distance before the contest rules";
  // The real distance: no locator gives 0.
  distancia = DistanciaEntreLocators;
  EXPECT_EQ(Puntos(Qso("EA1AA")), "0");
}

TEST_F(PuntosQso, ConcursosPorNombre) {
  config.MismoContinente.fill("9");
  config.NombreConcurso = "VGE SPRINT";
  EXPECT_EQ(Puntos(Qso("EA1AA", "14000", "CW")), "3");
  EXPECT_EQ(Puntos(Qso("EA1AA", "14000", "PH")), "1");
  config.NombreConcurso = "VGE SPRINT 2024";
  // A longer name is not matched, so the band field's 9 applies.
  EXPECT_EQ(Puntos(Qso("EA1AA", "14000", "CW")), "9") << "only the whole name";

  config.NombreConcurso = "SPRINT DCE 1.0";
  // This contest keeps the entry 3 even though every field holds 9.
  EXPECT_EQ(Puntos(Qso("EA1AA", "14000", "CW", "3")), "3");

  config.NombreConcurso = "XII A1A CLUB";
  DatosQso q = Qso("EA1AA");
  q.LiteralRecibido = "123";
  // A numeric received literal scores 5; letters or an empty literal score 1.
  EXPECT_EQ(Puntos(q), "5");
  q.LiteralRecibido = "ABC";
  EXPECT_EQ(Puntos(q), "1");
  q.LiteralRecibido = "";
  EXPECT_EQ(Puntos(q), "1");

  config.NombreConcurso = "CONCURSO DIE";
  config.RecibirPuntos = false;
  EXPECT_EQ(Puntos(Qso("EA1AA", "14000", "CW", "6")), "6");
}

TEST_F(PuntosQso, UrsRtty) {
  config.NombreConcurso = "XX URS RTTY";
  config.RecibirPuntos = false;
  struct {
    const char* propio;
    const char* trabajado;
    const char* puntos;
  } casos[] = {{"EA8", "EA6AA", "2"}, {"EA", "F1AA", "1"}, {"DL", "EA1AA", "3"}, {"DL", "W1AW", "1"}};
  for (const auto& c : casos) {
    DatosQso q = Qso(c.trabajado);
    // The own country is set per case: EA8 working EA6 gives 2, EA working F gives 1, DL working
    // EA gives 3, and DL working W gives 1.
    q.DxccEstacionBase = c.propio;
    EXPECT_EQ(Puntos(q), c.puntos) << c.propio << " " << c.trabajado;
  }
  DatosQso otro = Qso("EA1AA", "14000", "CW", "6");
  // The hyphenated name is not taken: the call returns false and leaves the entry 6 in place.
  EXPECT_FALSE(CalculaPuntosRtty(otro, "URS-RTTY"));
  EXPECT_EQ(otro.PuntosRecibidos, "6");
}

TEST_F(PuntosQso, AniversarioZurozi) {
  config.NombreConcurso = "X ANIVERSARIO ZUROZI";
  EXPECT_EQ(Puntos(Qso("QQ5MZT")), "10");
  // No member list is kept: a member scores as any other station.
  EXPECT_EQ(Puntos(Qso("F5SO")), "3");
  // The /P suffix does not change the score. EA calls give 4, while F and DL give 3.
  EXPECT_EQ(Puntos(Qso("EA2SO/P")), "4");
  EXPECT_EQ(Puntos(Qso("EA1AA")), "4");
  EXPECT_EQ(Puntos(Qso("DL1AA")), "3");
}

TEST_F(PuntosQso, PskTest) {
  config.NombreConcurso = "AT WW PSK TEST";
  // The QSO is built by hand with no country lookup, so only the two calls and the entry decide
  // the points.
  auto psk = [&](const char* propio, const char* trabajado, const char* entrada) {
    DatosQso q;
    q.Indicativo = trabajado;
    q.Concursante = propio;
    q.PuntosRecibidos = entrada;
    q.Dxcc = "x";
    return Puntos(q);
  };
  // Calls of two digits, two letters and a digit with a letter.
  EXPECT_EQ(psk("12AT1A", "49AT1A", "2"), "5");
  EXPECT_EQ(psk("12AT1A", "12AT1A", "2"), "4");
  EXPECT_EQ(psk("12AT1A", "12XY1A", "2"), "3");
  EXPECT_EQ(psk("12AT1A", "12XY1A", ""), "1");
  // The digits are read as written, so a leading zero makes 049 a different number from 49.
  EXPECT_EQ(psk("12AT1A", "049AT1A", ""), "2") << "049 is not 49";
  EXPECT_EQ(psk("30AT1A", "49AT1A", "2"), "2");
  EXPECT_EQ(psk("12AT1A", "49AT", "2"), "3") << "no digit after the letters: no letters";
}

TEST_F(PuntosQso, CaminoDeSantiago) {
  config.NombreConcurso = "II CAMINO DE SANTIAGO";
  especiales.Anade({std::string("*"), "*", "*", std::string("LU"), "*", "*", 1, std::string("*")});
  DatosQso q = Qso("EA1AA");
  // The hyphen is dropped when matching, so "L-U" earns the 1 point of the LU entry.
  q.LiteralRecibido = "L-U";
  EXPECT_EQ(Puntos(q), "1");
  anteriores.Anade(q);  // stored as written: "L-U"
  EXPECT_EQ(Puntos(q), "1") << "earlier letters compared as stored";
  q.LiteralRecibido = "LU";
  anteriores.Anade(q);
  // Once an earlier QSO is stored with "LU", the same letters score 0. "OU" and an empty literal
  // also score 0.
  EXPECT_EQ(Puntos(q), "0");
  q.LiteralRecibido = "OU";
  EXPECT_EQ(Puntos(q), "0");
  q.LiteralRecibido = "";
  EXPECT_EQ(Puntos(q), "0");
}

TEST_F(PuntosQso, ConcursoDie) {
  config.NombreConcurso = "CONCURSO DIE";
  DatosQso q = Qso("EA1AA");
  q.LiteralRecibido = "D-1234";
  // The message gives the three parts that add up to 8.
  EXPECT_EQ(Puntos(q), "8") << "0 + 3 + 5";
  anteriores.Anade(q);
  q.LiteralRecibido = "AB123";
  EXPECT_EQ(Puntos(q), "8") << "prefix already worked on the band";
  q.LiteralRecibido = "-";
  EXPECT_EQ(Puntos(q), "1");
  // This entry matches on its fifth field, "7", with 2 points, which is why the 7000 QSO below
  // adds 2 to the 3.
  especiales.Anade({std::string("*"), "*", "*", "*", "7", "*", 2, std::string("*")});
  DatosQso r = Qso("EA2BB", "7000");
  r.LiteralRecibido = "E12";
  EXPECT_EQ(Puntos(r), "5") << "2 + 3";
}

TEST(TextoPuntos, Numeros) {
  // Whole values print with no decimal point, and the float 1234.567f still prints with three
  // decimals.
  EXPECT_EQ(TextoPuntos(247), "247");
  EXPECT_EQ(TextoPuntos(123.5), "123.5");
  EXPECT_EQ(TextoPuntos(0), "0");
  EXPECT_EQ(TextoPuntos(1234.567f), "1234.567");
  EXPECT_EQ(ValorPuntos(""), 0);
  EXPECT_EQ(ValorPuntos("A"), 0);
  // Empty or non-numeric text reads as 0, and surrounding spaces are accepted.
  EXPECT_EQ(ValorPuntos(" 12 "), 12);
}

}  // namespace
}  // namespace scoring
