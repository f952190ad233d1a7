// The rules, completions and checks of the special multipliers and special
// stations editors, without a window.
#include <gtest/gtest.h>

#include "enlace_prueba.h"
#include "listeditors/estaciones_especiales.h"
#include "listeditors/mult_especiales.h"
#include "listeditors/numeros.h"
#include "soporte/mensajes_guion.h"

using namespace listeditors;
using plataforma::Respuesta;

namespace {

using L = listas::ListaTrabajo;

// Starts a new row (row 1 of an empty list) in an editor.
template <typename Editor>
std::unique_ptr<Editor> NuevaFila(prueba::EnlacePrueba& enlace) {
  // The messenger is set before Form_Load, so any box the editor raises from then on is recorded
  // in the scripted messenger that the Guarda helpers read.
  auto e = std::make_unique<Editor>(enlace);
  e->PonMensajero(&soporte::Mensajes());
  e->Form_Load();
  e->Form_Activate();
  // On an empty list, ConfProv and then Down are expected to open row 1 in the "ALTA" state; every
  // test starts from that row.
  e->Pulsa(Boton::ConfProv);
  e->Form_KeyDown(tecla::Abajo);
  EXPECT_EQ(e->EstadoLinea, "ALTA");
  return e;
}

// Types a text into a cell of the cursor row and leaves the cell.
void Teclea(EditorCuadricula& e, int columna, const std::string& texto) {
  const int fila = e.LineaActual - 1;
  // The text is written while the cell has the focus, and then the focus moves to the row's number
  // cell. Leaving the cell is what runs the per-cell rules, such as upper-casing, "*" for an empty
  // cell and the clearing of rival criteria. A cell written without leaving it keeps its raw text.
  e.PonFoco(Foco::EnCelda(fila, columna));
  e.Escribe(fila, columna, texto);
  e.PonFoco(Foco::EnSerie(fila));
}

std::string Fila(const EditorCuadricula& e, int fila = 0) {
  std::string r;
  // The columns are joined with "|". An empty last cell leaves a trailing "|", so a fresh
  // multiplier row with seven "*" criteria and an empty Puntos reads "*|*|*|*|*|*|*|".
  for (int c = 0; c < e.NumeroColumnas(); ++c) r += (c ? "|" : "") + e.Celda(fila, c);
  return r;
}

// ---------------------------------------------------------------- multipliers

class Multiplicadores : public ::testing::Test {
 protected:
  void SetUp() override { e = NuevaFila<EditorMultEspeciales>(enlace); }
  using M = EditorMultEspeciales;
  // Commits expecting one box with this text (none when empty).
  void Guarda(const std::string& aviso = {}) {
    // The answer is scripted before Anadir is pressed, so the messenger answers Aceptar to the box
    // with this text. When no text is given, no answer is scripted at all.
    if (!aviso.empty()) soporte::Mensajes().Espera(Respuesta::Aceptar, aviso);
    e->Pulsa(Boton::Anadir);
    if (!aviso.empty()) {
      // ASSERT leaves the helper before back() can be read on an empty list of boxes.
      ASSERT_FALSE(soporte::Mensajes().Cajas().empty());
      EXPECT_EQ(soporte::Mensajes().Cajas().back().titulo, "VERIFICAR MULTIPLICADORES ESTACIONES ESPECIALES");
      EXPECT_EQ(soporte::Mensajes().Cajas().back().icono, plataforma::Icono::Error);
    }
  }
  prueba::EnlacePrueba enlace;
  std::unique_ptr<EditorMultEspeciales> e;
};

TEST_F(Multiplicadores, UnCriterioPorFilaAlSalirDeLaCelda) {
  EXPECT_EQ(Fila(*e), "*|*|*|*|*|*|*|");
  // The lower-case "m" only becomes "M" once the cell is left.
  Teclea(*e, M::Provincia, "m");
  EXPECT_EQ(Fila(*e), "*|*|*|*|M|*|*|");
  // Pais leaves Provincia and OtrasSiglas as they are; the completion
  // keeps Pais, the first in column order.
  Teclea(*e, M::Pais, "ea");
  EXPECT_EQ(Fila(*e), "*|EA|*|*|M|*|*|");
  Teclea(*e, M::Puntos, "2");
  // The commit keeps one criterion per row: Provincia's "M" returns to "*", as both the row and
  // ListaProvinciasMultEsp show. Puntos keeps "2" in the last column.
  Guarda();
  EXPECT_EQ(e->NumeroElementos, 1);
  EXPECT_EQ(Fila(*e), "*|EA|*|*|*|*|*|2");
  EXPECT_EQ(e->Lista(L::ListaPaisMultEsp), std::vector<std::string>{"EA"});
  EXPECT_EQ(e->Lista(L::ListaProvinciasMultEsp), std::vector<std::string>{"*"});
}

TEST_F(Multiplicadores, ZonaYLuegoPais) {
  // Here the zone is cleared when Pais is left, so the row ends with only EA as a criterion.
  Teclea(*e, M::ZonaCQ, "3");
  Teclea(*e, M::Pais, "EA");
  EXPECT_EQ(Fila(*e), "*|EA|*|*|*|*|*|");
  Teclea(*e, M::Estacion, "");  // left empty: "*"
  EXPECT_EQ(e->Celda(0, M::Estacion), "*");
}

TEST_F(Multiplicadores, ChequeoDeLaFila) {
  // With Puntos but no criterion, the row is refused. It stays in ALTA, the focus goes to
  // Estacion, and nothing is stored.
  Teclea(*e, M::Puntos, "2");
  Guarda("La configuración no es correcta ");
  EXPECT_EQ(e->EstadoLinea, "ALTA");
  EXPECT_EQ(e->FocoActual(), Foco::EnCelda(0, M::Estacion));
  EXPECT_TRUE(e->Lista(L::ListaEstMultEsp).empty());

  Teclea(*e, M::Estacion, "ea1aaa");
  // A cell that is written but never left keeps its empty text, so the commit reports the missing
  // multiplier rather than a bad value.
  e->Escribe(0, M::Puntos, "");  // never left: still empty
  Guarda("Faltan los MULTIPLICADORES");
  EXPECT_EQ(e->FocoActual(), Foco::EnCelda(0, M::Puntos));
  // Each value is refused with the numeric message and the focus stays on Puntos; "00" fails just
  // as "0" does.
  for (const char* malo : {"0", "-1", "A", "00"}) {
    e->Escribe(0, M::Puntos, malo);
    Guarda("El valor del MULTIPLICADOR debe ser númerico y mayor de 0");
    EXPECT_EQ(e->FocoActual(), Foco::EnCelda(0, M::Puntos));
  }
  // Entered and left empty: "*", a number it is not.
  e->Escribe(0, M::Puntos, "");
  Guarda("El valor del MULTIPLICADOR debe ser númerico y mayor de 0");
  // After the failed commit the empty Puntos cell reads "*", which the numeric check refuses.
  EXPECT_EQ(e->Celda(0, M::Puntos), "*");
  EXPECT_TRUE(e->Lista(L::ListaEstMultEsp).empty());
  e->Escribe(0, M::Puntos, "10");
  Guarda();
  // The station is stored upper-cased from when the cell was left, and the points are stored as
  // typed.
  EXPECT_EQ(e->Lista(L::ListaEstMultEsp), std::vector<std::string>{"EA1AAA"});
  EXPECT_EQ(e->Lista(L::ListaPuntosMultEsp), std::vector<std::string>{"10"});
}

TEST_F(Multiplicadores, AlNavegarSoloSeRecortaYLosPuntosVaciosSonAsterisco) {
  Teclea(*e, M::Estacion, "ea1aaa");
  Teclea(*e, M::Puntos, "2");
  Guarda();
  // Once the row is committed, leaving a cell only trims it: two spaces become "", not "*". Puntos
  // is the exception and still turns an empty cell into "*".
  Teclea(*e, M::Pais, "  ");
  EXPECT_EQ(e->Celda(0, M::Pais), "");
  Teclea(*e, M::Puntos, "");
  EXPECT_EQ(e->Celda(0, M::Puntos), "*");
  // The stored list keeps "2", so edits made while navigating do not reach the lists without a new
  // commit.
  EXPECT_EQ(e->Lista(L::ListaPuntosMultEsp), std::vector<std::string>{"2"});
}

TEST(AjustaComodines, ElPrimeroQueNoEsAsteriscoSeQueda) {
  prueba::EnlacePrueba enlace;
  // AjustaComodines is called directly on row 0, with each case written over the same row.
  auto e = NuevaFila<EditorMultEspeciales>(enlace);
  // Stored rows as an older edit may have left them.
  struct Caso {
    std::vector<std::pair<int, std::string>> celdas;
    std::string esperada;
  };
  // In the first case ZonaCQ comes before OtrasSiglas in column order, so "14" stays and "X"
  // becomes "*". In the second, Distrito comes before Provincia, so "EA4" stays. In the third
  // there is no criterion and the row stays all "*".
  for (const Caso& c : {Caso{{{EditorMultEspeciales::OtrasSiglas, "X"}, {EditorMultEspeciales::ZonaCQ, "14"}},
                             "*|*|*|*|*|14|*|"},
                        Caso{{{EditorMultEspeciales::Distrito, "EA4"}, {EditorMultEspeciales::Provincia, "M"}},
                             "*|*|EA4|*|*|*|*|"},
                        Caso{{}, "*|*|*|*|*|*|*|"}}) {
    // Only columns 0 to 6, the criteria, are reset to "*" before each case. Puntos, in column 7,
    // is left untouched.
    for (int col = 0; col < 7; ++col) e->Escribe(0, col, "*");
    for (auto& [col, t] : c.celdas) e->Escribe(0, col, t);
    e->AjustaComodines(0);
    EXPECT_EQ(Fila(*e), c.esperada);
  }
}

// ---------------------------------------------------------------- stations

class Estaciones : public ::testing::Test {
 protected:
  using S = EditorEstacionesEspeciales;
  void SetUp() override {
    enlace.bandas[4] = true;  // 14
    enlace.modos[1] = true;   // CW
    e = NuevaFila<EditorEstacionesEspeciales>(enlace);
  }
  // The title is a parameter because band and mode errors use their own titles; the icon is left
  // to the callers.
  void Guarda(const std::string& aviso = {}, const std::string& titulo = "VERIFICAR ESTACIONES ESPECIALES") {
    if (!aviso.empty()) soporte::Mensajes().Espera(Respuesta::Aceptar, aviso);
    e->Pulsa(Boton::Anadir);
    if (!aviso.empty()) {
      ASSERT_FALSE(soporte::Mensajes().Cajas().empty());
      EXPECT_EQ(soporte::Mensajes().Cajas().back().titulo, titulo);
    }
  }
  void Reinicia() {
    // A new editor is built from enlace, so changes made to its band and mode boxes after SetUp
    // take effect.
    e = NuevaFila<EditorEstacionesEspeciales>(enlace);
  }
  prueba::EnlacePrueba enlace;
  std::unique_ptr<EditorEstacionesEspeciales> e;
};

TEST_F(Estaciones, ReglasAlSalirDeLasCeldas) {
  // A fresh station row has Puntos empty, in column 6, and every other cell "*".
  EXPECT_EQ(Fila(*e), "*|*|*|*|*|*||*");
  Teclea(*e, S::Prefijo, "ea");
  // Estacion and Prefijo exclude each other: typing the station clears "EA", and typing "EB"
  // afterwards clears the station. Provincia and Distrito behave the same way in the following
  // steps.
  Teclea(*e, S::Estacion, "ea1abc");
  EXPECT_EQ(Fila(*e), "EA1ABC|*|*|*|*|*||*");
  Teclea(*e, S::Prefijo, "EB");
  EXPECT_EQ(Fila(*e), "*|EB|*|*|*|*||*");
  Teclea(*e, S::Provincia, "M");
  Teclea(*e, S::Distrito, "EA1");
  EXPECT_EQ(e->Celda(0, S::Provincia), "*");
  Teclea(*e, S::Provincia, "Z");
  EXPECT_EQ(e->Celda(0, S::Distrito), "*");
  Teclea(*e, S::Puntos, "5");
  // Leaving PuntosRef clears Puntos, so "5" is gone and "3" stays.
  Teclea(*e, S::PuntosRef, "3");
  EXPECT_EQ(Fila(*e), "*|EB|*|*|*|*||3");
  // Band and mode left empty become "*", so the row does not change.
  Teclea(*e, S::Banda, "");
  Teclea(*e, S::Modo, "");
  EXPECT_EQ(Fila(*e), "*|EB|*|*|*|*||3");
}

TEST_F(Estaciones, CompletaComodinesAlGuardar) {
  // PuntosRef typed, then Puntos: the reference wins at the commit.
  Teclea(*e, S::Prefijo, "EA");
  Teclea(*e, S::PuntosRef, "3");
  Teclea(*e, S::Puntos, "5");
  // Puntos typed after PuntosRef does not clear it, so both values sit in the row until the
  // commit.
  EXPECT_EQ(Fila(*e), "*|EA|*|*|*|*|5|3");
  Guarda();
  EXPECT_EQ(e->Lista(L::ListaPuntosEsp), std::vector<std::string>{""});
  EXPECT_EQ(e->Lista(L::ListaPuntosRefEsp), std::vector<std::string>{"3"});
  EXPECT_EQ(e->Lista(L::ListaPreEsp), std::vector<std::string>{"EA"});
  // Two identical rules are both stored.
  e->Form_KeyDown(tecla::Abajo);
  Teclea(*e, S::Prefijo, "EA");
  Teclea(*e, S::PuntosRef, "3");
  Guarda();
  EXPECT_EQ(e->NumeroElementos, 2);
}

TEST_F(Estaciones, ModificarUnaReglaConEstacionYPrefijoGuardados) {
  // Row 0 holds both a station and a prefix, and row 1 both a district and a province. Opening
  // each row with F3 and committing it unchanged with F12 keeps Estacion over Prefijo and Distrito
  // over Provincia.
  enlace.listas = listas::ListasVacias();
  enlace.listas[L::ListaEstEsp] = {"EA1A", "*"};
  enlace.listas[L::ListaPreEsp] = {"EA", "*"};
  enlace.listas[L::ListaDistEsp] = {"*", "EA4"};
  enlace.listas[L::ListaProvEsp] = {"*", "M"};
  enlace.listas[L::ListaBandaEsp] = {"*", "*"};
  enlace.listas[L::ListaModoEsp] = {"*", "*"};
  enlace.listas[L::ListaPuntosEsp] = {"2", "3"};
  enlace.listas[L::ListaPuntosRefEsp] = {"*", "*"};
  // The editor is built by hand instead of with NuevaFila because stored rows must be shown and no
  // new row opened.
  e = std::make_unique<EditorEstacionesEspeciales>(enlace);
  e->PonMensajero(&soporte::Mensajes());
  e->Form_Load();
  e->Form_Activate();
  e->Pulsa(Boton::ConfProv);
  for (int fila : {0, 1}) {
    e->Form_KeyDown(tecla::F3);
    e->Form_KeyDown(tecla::F12);
    // An empty EstadoLinea after F12 shows that the modification ended with the commit.
    EXPECT_EQ(e->EstadoLinea, "");
    e->Form_KeyDown(tecla::Abajo);
    (void)fila;
  }
  EXPECT_EQ(e->Lista(L::ListaPreEsp), (std::vector<std::string>{"*", "*"}));
  EXPECT_EQ(e->Lista(L::ListaEstEsp), (std::vector<std::string>{"EA1A", "*"}));
  EXPECT_EQ(e->Lista(L::ListaProvEsp), (std::vector<std::string>{"*", "*"}));
  EXPECT_EQ(e->Lista(L::ListaDistEsp), (std::vector<std::string>{"*", "EA4"}));
}

TEST_F(Estaciones, ChequeoDeConfiguracionYPuntos) {
  Teclea(*e, S::Puntos, "5");
  Guarda("La configuración no es correcta ");
  EXPECT_EQ(e->FocoActual(), Foco::EnCelda(0, S::Estacion));
  // The editor is rebuilt so the second check starts from a clean new row.
  Reinicia();
  // A band alone counts as a configuration, so the next refusal is about the missing points.
  Teclea(*e, S::Banda, "14");
  Guarda("Faltan los puntos");
  EXPECT_EQ(e->FocoActual(), Foco::EnCelda(0, S::Puntos));
  // "*" is refused as a value for Puntos, whereas an empty Puntos only means that no points were
  // given.
  for (const char* malo : {"0", "00", "-1", "*"}) {
    e->Escribe(0, S::Puntos, malo);
    Guarda("El valor de los puntos debe ser númerico y mayor de 0");
  }
  // With Puntos empty, the check moves to PuntosRef, which must then be a positive number.
  e->Escribe(0, S::Puntos, "");
  for (const char* malo : {"0", "AB"}) {
    e->Escribe(0, S::PuntosRef, malo);
    Guarda("El valor de los puntos por referencia debe ser númerico y mayor de 0");
    EXPECT_EQ(e->FocoActual(), Foco::EnCelda(0, S::PuntosRef));
  }
  // After every refusal the row is still in ALTA and nothing has been stored.
  EXPECT_EQ(e->EstadoLinea, "ALTA");
  EXPECT_TRUE(e->Lista(L::ListaEstEsp).empty());
  // PuntosRef "*" together with Puntos "5" passes, and the band and points are stored.
  e->Escribe(0, S::PuntosRef, "*");
  e->Escribe(0, S::Puntos, "5");
  Guarda();
  EXPECT_EQ(e->Lista(L::ListaBandaEsp), std::vector<std::string>{"14"});
  EXPECT_EQ(e->Lista(L::ListaPuntosEsp), std::vector<std::string>{"5"});
}

TEST_F(Estaciones, BandaSoloSiSuCasillaEstaMarcada) {
  // With only the box from SetUp marked, each of these bands is refused under its own title with
  // the Error icon, and the focus returns to Banda.
  for (const char* mala : {"20", "1,8", "7"}) {
    Reinicia();
    Teclea(*e, S::Banda, mala);
    Teclea(*e, S::Puntos, "5");
    Guarda("Banda no permitida o no existente", ".- ERROR EN BANDA");
    EXPECT_EQ(soporte::Mensajes().Cajas().back().icono, plataforma::Icono::Error);
    EXPECT_EQ(e->FocoActual(), Foco::EnCelda(0, S::Banda));
  }
  // Marking one more band box lets "7" through.
  enlace.bandas[2] = true;
  Reinicia();
  Teclea(*e, S::Banda, "7");
  Teclea(*e, S::Puntos, "5");
  Guarda();
  EXPECT_EQ(e->NumeroElementos, 1);
}

TEST_F(Estaciones, ModosDeCabrillo) {
  struct Caso {
    std::vector<int> marcados;
    std::string modo;
    bool pasa;
  };
  // Each case gives the marked mode boxes, the typed mode and whether the commit passes. "FM"
  // passes with box 5 but not with box 1, and "*" passes with no box marked.
  for (const Caso& c : {Caso{{4, 6}, "SSB", false}, Caso{{6}, "RY", false}, Caso{{0}, "PH", true},
                        Caso{{6}, "PS", true}, Caso{{7}, "PS", true}, Caso{{5}, "FM", true}, Caso{{1}, "FM", false},
                        Caso{{1}, "CW", true}, Caso{{8, 9, 10, 11}, "PH", false}, Caso{{}, "*", true}}) {
    // The mode boxes are cleared before each case so that earlier cases do not carry over;
    // Reinicia then rebuilds the editor with them.
    enlace.modos = {};
    for (int m : c.marcados) enlace.modos[static_cast<std::size_t>(m)] = true;
    Reinicia();
    Teclea(*e, S::Modo, c.modo);
    Teclea(*e, S::Prefijo, "EA");
    Teclea(*e, S::Puntos, "1");
    if (c.pasa) {
      Guarda();
      EXPECT_EQ(e->NumeroElementos, 1) << c.modo;
    } else {
      // A refused mode shows TextoErrorModo with no icon and puts the focus on Modo.
      Guarda(EditorEstacionesEspeciales::TextoErrorModo(), "ERROR EN MODO");
      EXPECT_EQ(soporte::Mensajes().Cajas().back().icono, plataforma::Icono::Ninguno);
      EXPECT_EQ(e->FocoActual(), Foco::EnCelda(0, S::Modo)) << c.modo;
    }
  }
  // The text is compared exactly, including every CR LF pair.
  EXPECT_EQ(EditorEstacionesEspeciales::TextoErrorModo(),
            "Modo no permitido o no existente\r\n\r\nMODOS PERMITIDOS PARA CABRILLO\r\n\r\n"
            ".- PH (Para Fonía SSB, LSB, USB, AM).\r\n\r\n.- CW.\r\n\r\n.- FM.\r\n\r\n"
            ".- PS (Para RTTY o PACKET).\r\n\r\n");
}

TEST(Numeros, PositivosSegunLaPruebaNumerica) {
  // EsNumeroPositivo accepts a sign, decimals and surrounding spaces. It refuses zero in any form,
  // a comma decimal, an exponent, an empty string, "*" and a lone sign.
  for (const char* si : {"1", "99", "+3", "2.5", ".5", " 7 "}) EXPECT_TRUE(EsNumeroPositivo(si)) << si;
  for (const char* no : {"0", "00", "-1", "0.0", "", "*", "AB", "1,5", "1e3", "-"})
    EXPECT_FALSE(EsNumeroPositivo(no)) << no;
}

}  // namespace
