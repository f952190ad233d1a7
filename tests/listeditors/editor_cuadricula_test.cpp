// The grid editor's paging, keys, row operations and copying, without a
// window (over the special multipliers instance).
#include <gtest/gtest.h>

#include "enlace_prueba.h"
#include "listeditors/mult_especiales.h"
#include "soporte/mensajes_guion.h"

using namespace listeditors;
using plataforma::Respuesta;

namespace {

using L = listas::ListaTrabajo;

class Paginas : public ::testing::Test {
 protected:
  // A main window whose special multipliers are n stations "S1".."Sn".
  void Prepara(int n, int soloConsulta = 0) {
    // Set before the editor is built. SoloConsulta expects the view-only titles right after
    // Prepara, with no list opened.
    enlace.soloConsulta = soloConsulta;
    // Clears each list named by the editor's definition before refilling. A second Prepara in the
    // same test (SoloConsulta, AceptarDevuelveLasListasYCancelarNo) then starts from n rows
    // instead of appending to the first call's rows.
    for (L l : EditorMultEspeciales::Definicion().listas) enlace.listas[l].clear();
    for (int i = 1; i <= n; ++i) {
      enlace.listas[L::ListaEstMultEsp].push_back("S" + std::to_string(i));
      // Every station gets "*" in the six other columns, so all the parallel lists keep the same
      // length n.
      for (L l : {L::ListaPaisMultEsp, L::ListaDistritoMultEsp, L::ListaPrefijoMultEsp, L::ListaProvinciasMultEsp,
                  L::ListaZonaCqMultEsp, L::ListaOtrosMultEsp})
        enlace.listas[l].push_back("*");
      // Points cycle through 1..9 (S1 gets "2", S8 gets "9", S9 gets "1"). Each value is one
      // character, within the 2-character points width checked in DeLaTablaYFijasParaLosPuntos.
      enlace.listas[L::ListaPuntosMultEsp].push_back(std::to_string(i % 9 + 1));
    }
    // Snapshot taken after filling and before the editor exists. Comparing enlace.listas with it
    // shows whether Aceptar wrote anything back.
    antes = enlace.listas;
    e = std::make_unique<EditorMultEspeciales>(enlace);
    // The editor's message boxes go to the scripted messages support. Tests queue the answer with
    // Espera before the step that asks.
    e->PonMensajero(&soporte::Mensajes());
    // Loads and then activates the editor. After these two calls the first page is drawn but no
    // list is open; Abre opens it.
    e->Form_Load();
    e->Form_Activate();
  }
  // Pressing ConfProv opens the list: the cursor goes to element 1, row 1, and focus goes to the
  // series column.
  void Abre() { e->Pulsa(Boton::ConfProv); }
  // Returns what Form_KeyDown returns. It is false where the editor leaves the key alone, for
  // example a navigation key while a row is modified, or F12 or Esc with their button disabled.
  bool Tecla(int codigo, int mod = 0) { return e->Form_KeyDown(codigo, mod); }

  // The numbers drawn in the grid, "-" for an empty row, from row 1 to the
  // last non-empty one.
  std::string Pagina() const {
    std::string r;
    // The index of the last row that is not empty, or -1 if every row is empty. With -1 the second
    // loop does not run and the result is "".
    int ultima = -1;
    for (int f = 0; f < e->NumeroLineas; ++f)
      if (!e->Serie(f).empty()) ultima = f;
    // Rows are joined from index 0, so an empty row in the middle shows as "-". For example, rows
    // "16", "17" and then blanks give "16 17".
    for (int f = 0; f <= ultima; ++f) r += (f ? " " : "") + (e->Serie(f).empty() ? "-" : e->Serie(f));
    return r;
  }
  // Cursor: element, row, and which rows are marked yellow.
  std::string Cursor() const {
    // Gives "element@row" followed by " *k" for each marked row, with k counted from 1. For
    // example "17@2 *2"; "0@0" means an empty list with no cursor row.
    std::string r = std::to_string(e->ElementoActual) + "@" + std::to_string(e->LineaActual);
    for (int f = 0; f < e->NumeroLineas; ++f)
      if (e->Marcada(f)) r += " *" + std::to_string(f + 1);
    return r;
  }
  // Serie(16, 20) gives "16 16 18 19 20"-style text, that is "16 17 18 19 20", the expected page
  // string for rows 16 to 20.
  static std::string Serie(int desde, int hasta) {
    std::string r;
    for (int i = desde; i <= hasta; ++i) r += (i > desde ? " " : "") + std::to_string(i);
    return r;
  }

  prueba::EnlacePrueba enlace;
  decltype(enlace.listas) antes;
  std::unique_ptr<EditorMultEspeciales> e;
};

TEST_F(Paginas, ActivacionYAperturaDibujanLaPrimeraPagina) {
  Prepara(20);
  // Twenty elements but only 1..15 are drawn, so a page holds 15 elements.
  EXPECT_EQ(Pagina(), Serie(1, 15));
  EXPECT_EQ(e->NumeroEspeciales, 20);
  EXPECT_EQ(e->FocoActual(), Foco::EnBoton(Boton::Cancelar));
  EXPECT_TRUE(e->Habilitado(Boton::ConfProv));
  EXPECT_TRUE(e->Habilitado(Boton::Aceptar));
  EXPECT_FALSE(e->Habilitado(Boton::Finalizar));
  EXPECT_EQ(e->TituloConfProv(), "Insertar Especiales");
  EXPECT_EQ(e->TituloFinalizar(), "Finalizar Insertar");
  EXPECT_EQ(e->Informacion(), EditorCuadricula::TextoAyuda(1));
  Abre();
  EXPECT_EQ(Cursor(), "1@1 *1");
  EXPECT_EQ(e->FocoActual(), Foco::EnSerie(0));
  EXPECT_FALSE(e->Habilitado(Boton::ConfProv));
  EXPECT_FALSE(e->Habilitado(Boton::Aceptar));
  EXPECT_FALSE(e->Habilitado(Boton::Cancelar));
  EXPECT_TRUE(e->Habilitado(Boton::Modificar));
  EXPECT_EQ(e->Informacion(), EditorCuadricula::TextoAyuda(2));
  // Celda rows count from 0, so row 2 holds the third station.
  EXPECT_EQ(e->Celda(2, EditorMultEspeciales::Estacion), "S3");
}

TEST_F(Paginas, QuinceElementosFinYAbajoEmpiezaElDieciseisEnLaFila1YArribaLoAbandona) {
  Prepara(15);
  Abre();
  EXPECT_TRUE(Tecla(tecla::Fin));
  EXPECT_EQ(Pagina(), Serie(1, 15));
  // With exactly 15 elements, Fin lands on the last row of a full page.
  EXPECT_EQ(Cursor(), "15@15 *15");
  EXPECT_TRUE(Tecla(tecla::Abajo));
  EXPECT_EQ(e->EstadoLinea, "ALTA");
  EXPECT_EQ(Pagina(), "16");
  // The new row is drawn alone as "16" on row 1 of a fresh page. ElementoActual stays 15 until the
  // row is stored.
  EXPECT_EQ(Cursor(), "15@1 *1");
  EXPECT_EQ(e->Celda(0, EditorMultEspeciales::Estacion), "*");
  EXPECT_EQ(e->Celda(0, EditorMultEspeciales::Puntos), "");
  EXPECT_EQ(e->FocoActual(), Foco::EnCelda(0, EditorMultEspeciales::Estacion));
  EXPECT_TRUE(e->Habilitado(Boton::Anadir));
  EXPECT_FALSE(e->Habilitado(Boton::Anular));
  EXPECT_FALSE(e->Habilitado(Boton::Finalizar));
  // Esc does nothing while a new row is entered; the navigation keys beep.
  const int pitidos = e->Pitidos();
  Tecla(tecla::Esc);
  EXPECT_EQ(e->EstadoLinea, "ALTA");
  // The five keys each beep once and leave the new row in hand.
  for (int t : {tecla::Abajo, tecla::RePag, tecla::AvPag, tecla::Inicio, tecla::Fin}) Tecla(t);
  EXPECT_EQ(e->Pitidos(), pitidos + 5);
  EXPECT_EQ(e->EstadoLinea, "ALTA");
  // Arriba abandons the new row with one beep and redraws page 1 with the cursor on the last
  // element.
  Tecla(tecla::Arriba);
  EXPECT_EQ(e->Pitidos(), pitidos + 6);
  EXPECT_EQ(e->EstadoLinea, "");
  EXPECT_EQ(Pagina(), Serie(1, 15));
  EXPECT_EQ(Cursor(), "15@15 *15");
  EXPECT_EQ(e->NumeroElementos, 15);
  // The abandoned row is neither counted nor stored.
  EXPECT_EQ(e->Listas()[0].size(), 15u);
}

TEST_F(Paginas, VeintePaginasAdelanteYAtras) {
  Prepara(20);
  Abre();
  // From page 1, AvPag draws the next page with the cursor on its row 1.
  Tecla(tecla::AvPag);
  EXPECT_EQ(Pagina(), Serie(16, 20));
  EXPECT_EQ(Cursor(), "16@1 *1");
  Tecla(tecla::Abajo);
  Tecla(tecla::Abajo);
  EXPECT_EQ(Cursor(), "18@3 *3");
  Tecla(tecla::AvPag);  // last page: back to row 1 without redrawing
  EXPECT_EQ(Pagina(), Serie(16, 20));
  EXPECT_EQ(Cursor(), "16@1 *1");
  Tecla(tecla::Fin);
  EXPECT_EQ(Cursor(), "20@5 *5");
  int pitidos = e->Pitidos();
  // AvPag on the last element of the last page only beeps; the cursor stays on 20@5.
  Tecla(tecla::AvPag);
  EXPECT_EQ(e->Pitidos(), pitidos + 1);
  EXPECT_EQ(Cursor(), "20@5 *5");
  Tecla(tecla::Inicio);
  // Inicio goes to element 1, then AvPag goes to 16@1, which sets up the Arriba below.
  Tecla(tecla::AvPag);
  Tecla(tecla::Arriba);  // row 1 of page 2: page 1, cursor on row 15
  EXPECT_EQ(Pagina(), Serie(1, 15));
  EXPECT_EQ(Cursor(), "15@15 *15");
  Tecla(tecla::Abajo);  // last row: next page
  EXPECT_EQ(Pagina(), Serie(16, 20));
  EXPECT_EQ(Cursor(), "16@1 *1");
  // RePag from page 2 lands on the last row of page 1, the same place Arriba from row 1 reaches.
  Tecla(tecla::RePag);
  EXPECT_EQ(Pagina(), Serie(1, 15));
  EXPECT_EQ(Cursor(), "15@15 *15");
  pitidos = e->Pitidos();
  Tecla(tecla::RePag);  // first page: beep, row 1
  EXPECT_EQ(Cursor(), "1@1 *1");
  Tecla(tecla::Arriba);  // element 1: beep
  EXPECT_EQ(Cursor(), "1@1 *1");
  EXPECT_EQ(e->Pitidos(), pitidos + 2);
  Tecla(tecla::Fin);
  Tecla(tecla::Inicio);
  EXPECT_EQ(Pagina(), Serie(1, 15));
  EXPECT_EQ(Cursor(), "1@1 *1");
}

TEST_F(Paginas, AltaEnUnaListaVaciaYEnMitadDePagina) {
  Prepara(0);
  Abre();
  // An empty list opens with no cursor row and Modificar disabled.
  EXPECT_EQ(Cursor(), "0@0");
  EXPECT_FALSE(e->Habilitado(Boton::Modificar));
  int pitidos = e->Pitidos();
  // With no elements, all five keys only beep and focus stays on series row 0; only Abajo starts a
  // row.
  for (int t : {tecla::RePag, tecla::AvPag, tecla::Inicio, tecla::Fin, tecla::Arriba}) Tecla(t);
  EXPECT_EQ(e->Pitidos(), pitidos + 5);
  EXPECT_EQ(e->FocoActual(), Foco::EnSerie(0));
  Tecla(tecla::Abajo);
  EXPECT_EQ(e->EstadoLinea, "ALTA");
  EXPECT_EQ(Pagina(), "1");
  EXPECT_EQ(Cursor(), "0@1 *1");
  Tecla(tecla::Arriba);  // abandoned: no cursor row again
  EXPECT_EQ(Cursor(), "0@0");
  EXPECT_EQ(Pagina(), "");
  Tecla(tecla::Abajo);
  // Lowercase typing is stored in uppercase ("ea1abc" becomes "EA1ABC").
  e->Escribe(0, EditorMultEspeciales::Estacion, "ea1abc");
  e->PonFoco(Foco::EnCelda(0, EditorMultEspeciales::Puntos));
  e->Escribe(0, EditorMultEspeciales::Puntos, "2");
  EXPECT_TRUE(Tecla(tecla::F12));
  EXPECT_EQ(e->EstadoLinea, "");
  EXPECT_EQ(e->NumeroElementos, 1);
  EXPECT_EQ(Cursor(), "1@1 *1");
  EXPECT_EQ(e->Lista(L::ListaEstMultEsp), std::vector<std::string>{"EA1ABC"});
  // The untyped columns keep the "*" the new row started with.
  EXPECT_EQ(e->Lista(L::ListaPaisMultEsp), std::vector<std::string>{"*"});
  EXPECT_EQ(e->Lista(L::ListaPuntosMultEsp), std::vector<std::string>{"2"});
  EXPECT_TRUE(e->Habilitado(Boton::Modificar));
  // The stored row reads as locked again.
  EXPECT_TRUE(e->Bloqueada(0));
}

TEST_F(Paginas, AltaAlFinalDeUnaPaginaAMediasSeGuardaYQuedaBajoElCursor) {
  Prepara(17);
  Abre();
  Tecla(tecla::Fin);
  Tecla(tecla::Abajo);
  // 17 elements: Fin reaches 17@2 on page 2, and Abajo draws the new element "18" on row 3.
  EXPECT_EQ(Pagina(), "16 17 18");
  EXPECT_EQ(Cursor(), "17@3 *3");
  e->Escribe(2, EditorMultEspeciales::ZonaCQ, "14");
  e->PonFoco(Foco::EnCelda(2, EditorMultEspeciales::Puntos));
  e->Escribe(2, EditorMultEspeciales::Puntos, "3");
  e->Pulsa(Boton::Anadir);
  EXPECT_EQ(e->NumeroElementos, 18);
  // Anadir stores the row at the end and the cursor stays on row 3, now as element 18.
  EXPECT_EQ(Cursor(), "18@3 *3");
  EXPECT_EQ(e->Lista(L::ListaZonaCqMultEsp).back(), "14");
  // The station was not typed, so it keeps its initial "*".
  EXPECT_EQ(e->Lista(L::ListaEstMultEsp).back(), "*");
}

TEST_F(Paginas, ModificarGuardaEnSuSitioYAnularRestaura) {
  Prepara(20);
  Abre();
  Tecla(tecla::AvPag);
  Tecla(tecla::Abajo);  // element 17, row 2
  // F3 starts modifying element 17, with focus in its station cell and navigation off.
  EXPECT_TRUE(Tecla(tecla::F3));
  EXPECT_EQ(e->EstadoLinea, "MODIFICAR");
  EXPECT_FALSE(e->NavegacionActiva);
  EXPECT_TRUE(e->Habilitado(Boton::Anular));
  EXPECT_EQ(e->FocoActual(), Foco::EnCelda(1, EditorMultEspeciales::Estacion));
  // While a row is modified the navigation keys stay in the cell.
  EXPECT_FALSE(Tecla(tecla::Abajo));
  EXPECT_FALSE(Tecla(tecla::Inicio));
  EXPECT_EQ(Cursor(), "17@2 *2");
  e->Escribe(1, EditorMultEspeciales::Estacion, "ZZ9");
  EXPECT_TRUE(Tecla(tecla::Esc));
  EXPECT_EQ(e->EstadoLinea, "");
  EXPECT_TRUE(e->NavegacionActiva);
  // Esc restores the cell from the stored list and discards "ZZ9".
  EXPECT_EQ(e->Celda(1, EditorMultEspeciales::Estacion), "S17");
  EXPECT_EQ(e->Lista(L::ListaEstMultEsp)[16], "S17");

  Tecla(tecla::F3);
  e->Escribe(1, EditorMultEspeciales::Estacion, " zz9 ");
  Tecla(tecla::F12);
  EXPECT_EQ(e->EstadoLinea, "");
  // " zz9 " is stored trimmed and uppercased, in place at index 16, with the size unchanged.
  EXPECT_EQ(e->Lista(L::ListaEstMultEsp)[16], "ZZ9");
  EXPECT_EQ(e->Lista(L::ListaEstMultEsp).size(), 20u);
  EXPECT_EQ(Pagina(), Serie(16, 20));
  EXPECT_EQ(Cursor(), "17@2 *2");
}

TEST_F(Paginas, BorrarPreguntaYMuestraLaUltimaPagina) {
  Prepara(20);
  Abre();
  Tecla(tecla::Abajo);
  Tecla(tecla::Abajo);  // element 3
  soporte::Mensajes().Espera(Respuesta::No, "¿ De Verdad quiere ELIMINAR este dato ?");
  // The first F4 is answered No, so the count stays 20.
  EXPECT_TRUE(Tecla(tecla::F4));
  EXPECT_EQ(e->NumeroElementos, 20);
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].titulo, "");
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].icono, plataforma::Icono::Pregunta);
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].botones, plataforma::Botones::SiNo);
  // Answered Yes, the second F4 deletes element 3.
  soporte::Mensajes().Espera(Respuesta::Si);
  Tecla(tecla::F4);
  EXPECT_EQ(e->NumeroElementos, 19);
  // After deleting, the grid shows the last page (16..19) with the cursor on the last element, not
  // the page of the deleted one.
  EXPECT_EQ(Pagina(), Serie(16, 19));
  EXPECT_EQ(Cursor(), "19@4 *4");
  EXPECT_EQ(e->Lista(L::ListaEstMultEsp)[2], "S4");
  // All the parallel lists shift together: index 2 now holds the points that were at index 3.
  EXPECT_EQ(e->Lista(L::ListaPuntosMultEsp)[2], antes[L::ListaPuntosMultEsp][3]);
  EXPECT_EQ(e->Celda(3, EditorMultEspeciales::Estacion), "S20");
}

TEST_F(Paginas, BorrarElUnicoElementoVaciaLaCuadricula) {
  Prepara(1);
  Abre();
  soporte::Mensajes().Espera(Respuesta::Si);
  // Deleting the only element empties the grid and disables Modificar and Borra.
  e->Pulsa(Boton::Borra);
  EXPECT_EQ(e->NumeroElementos, 0);
  EXPECT_EQ(Pagina(), "");
  EXPECT_FALSE(e->Habilitado(Boton::Modificar));
  EXPECT_FALSE(e->Habilitado(Boton::Borra));
  EXPECT_EQ(e->FocoActual(), Foco::EnSerie(0));
  EXPECT_TRUE(e->Lista(L::ListaEstMultEsp).empty());
}

TEST_F(Paginas, LasTeclasDeFuncionSoloSinModificadoresYConElBotonActivo) {
  Prepara(3);
  Abre();
  // With Shift, Ctrl or Alt held, F3 starts no modification and F10 does not close the list.
  for (int mod : {EditorCuadricula::kShift, EditorCuadricula::kCtrl, EditorCuadricula::kAlt}) {
    Tecla(tecla::F3, mod);
    Tecla(tecla::F10, mod);
    EXPECT_EQ(e->EstadoLinea, "");
    EXPECT_TRUE(e->ListaAbierta());
  }
  // F12 and Esc with their buttons disabled do nothing.
  EXPECT_FALSE(Tecla(tecla::F12));
  EXPECT_FALSE(Tecla(tecla::Esc));
  // A modifier does not stop the navigation keys.
  Tecla(tecla::Abajo, EditorCuadricula::kShift);
  EXPECT_EQ(Cursor(), "2@2 *2");
  // F10 with no modifier closes the list. Focus returns to Cancelar and the cursor resets to 1@1
  // with no mark.
  EXPECT_TRUE(Tecla(tecla::F10));
  EXPECT_FALSE(e->ListaAbierta());
  EXPECT_EQ(e->FocoActual(), Foco::EnBoton(Boton::Cancelar));
  EXPECT_EQ(Cursor(), "1@1");
}

TEST_F(Paginas, SinListaAbiertaLasTeclasDeNavegacionNoHacenNada) {
  Prepara(15);
  // Before opening and after leaving the list: no row can be started unseen.
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    // With no list open, every key returns false and does not beep (Pitidos stays 0). The first
    // round is before Abre, the second after Finalizar.
    for (int t : {tecla::Fin, tecla::Abajo, tecla::Abajo, tecla::AvPag, tecla::Arriba, tecla::Inicio})
      EXPECT_FALSE(Tecla(t));
    EXPECT_EQ(e->EstadoLinea, "");
    EXPECT_EQ(e->NumeroElementos, 15);
    EXPECT_EQ(e->Pitidos(), 0);
    EXPECT_EQ(Pagina(), Serie(1, 15));
    Abre();
    e->Pulsa(Boton::Finalizar);
  }
  // Accepting with no changes leaves the main window's lists equal to the snapshot.
  e->Pulsa(Boton::Aceptar);
  EXPECT_EQ(enlace.listas, antes);
}

TEST_F(Paginas, SoloConsulta) {
  Prepara(0, 1);
  // View-only mode changes the titles and disables Aceptar.
  EXPECT_EQ(e->TituloConfProv(), "Explorar Lista");
  EXPECT_EQ(e->TituloFinalizar(), "Finalizar Explorar");
  EXPECT_FALSE(e->Habilitado(Boton::Aceptar));
  Abre();  // an empty list is not opened
  EXPECT_FALSE(e->ListaAbierta());
  EXPECT_EQ(e->FocoActual(), Foco::EnBoton(Boton::Cancelar));

  // Prepara replaces the editor and refills the lists, now with 3 elements.
  Prepara(3, 1);
  Abre();
  EXPECT_TRUE(e->ListaAbierta());
  EXPECT_FALSE(e->Habilitado(Boton::Modificar));
  EXPECT_FALSE(e->Habilitado(Boton::Borra));
  Tecla(tecla::Fin);
  // In view-only mode, Abajo on the last element starts no new row.
  Tecla(tecla::Abajo);  // on the last element: nothing
  EXPECT_EQ(e->EstadoLinea, "");
  EXPECT_EQ(Cursor(), "3@3 *3");
  EXPECT_FALSE(Tecla(tecla::F3));
  e->Pulsa(Boton::Finalizar);
  // Aceptar is disabled in view-only mode, so the window stays open; only Cancelar closes it.
  e->Pulsa(Boton::Aceptar);  // disabled
  EXPECT_FALSE(e->Cerrada());
  e->Pulsa(Boton::Cancelar);
  EXPECT_TRUE(e->Cerrada());
}

TEST_F(Paginas, AceptarDevuelveLasListasYCancelarNo) {
  Prepara(2);
  Abre();
  soporte::Mensajes().Espera(Respuesta::Si);
  e->Pulsa(Boton::Borra);
  e->Pulsa(Boton::Finalizar);
  // Finalizar already updates NumeroEspeciales, yet Cancelar leaves enlace.listas untouched.
  EXPECT_EQ(e->NumeroEspeciales, 1);
  e->Pulsa(Boton::Cancelar);
  EXPECT_EQ(enlace.listas, antes);

  Prepara(2);
  Abre();
  soporte::Mensajes().Espera(Respuesta::Si);
  e->Pulsa(Boton::Borra);
  e->Pulsa(Boton::Finalizar);
  e->Pulsa(Boton::Aceptar);
  EXPECT_TRUE(e->Cerrada());
  // Aceptar writes back only the remaining station S2 and its own points.
  EXPECT_EQ(enlace.listas[L::ListaEstMultEsp], std::vector<std::string>{"S2"});
  EXPECT_EQ(enlace.listas[L::ListaPuntosMultEsp], std::vector<std::string>{antes[L::ListaPuntosMultEsp][1]});
}

TEST_F(Paginas, ListasDeMasDe32767Elementos) {
  // 33000 elements goes past 32767, the largest signed 16-bit value.
  Prepara(33000);
  EXPECT_EQ(e->NumeroEspeciales, 33000);
  Abre();
  Tecla(tecla::Fin);
  EXPECT_EQ(e->ElementoActual, 33000);
  EXPECT_EQ(e->Serie(e->LineaActual - 1), "33000");
  Tecla(tecla::Abajo);
  // The element number and the series text keep counting past 32767 (33000, then 33001 for a new
  // row).
  EXPECT_EQ(e->Serie(e->LineaActual - 1), "33001");
}

TEST(LongitudCampos, PorTipoDeCampo) {
  struct Caso {
    dao::Tipo tipo;
    int tamano, esperada;
  };
  // Fixed widths by type: Boolean 2, Integer 5, Long 11, Double 11, Date 10. Text takes its own
  // size (7 here).
  for (Caso c : {Caso{dao::Tipo::Boolean, 0, 2}, Caso{dao::Tipo::Integer, 2, 5}, Caso{dao::Tipo::Long, 4, 11},
                 Caso{dao::Tipo::Double, 8, 11}, Caso{dao::Tipo::Date, 8, 10}, Caso{dao::Tipo::Text, 7, 7}}) {
    int l = 0;
    // The width comes back through the out-parameter l.
    EditorCuadricula::VerLongitudTipoCampo({c.tipo, c.tamano}, l);
    EXPECT_EQ(l, c.esperada);
  }
}

TEST(LongitudCampos, DeLaTablaYFijasParaLosPuntos) {
  prueba::EnlacePrueba enlace;
  enlace.campos["MultEspeciales.Pais"] = {dao::Tipo::Text, 3};
  EditorMultEspeciales e(enlace);
  e.PonMensajero(&soporte::Mensajes());
  e.Form_Load();
  // Widths come from enlace.campos. Pais is overridden to 3 above, while Puntos is a fixed 2 that
  // needs no field entry.
  EXPECT_EQ(e.Longitud(EditorMultEspeciales::Estacion), 10);
  EXPECT_EQ(e.Longitud(EditorMultEspeciales::Pais), 3);
  EXPECT_EQ(e.Longitud(EditorMultEspeciales::OtrasSiglas), 6);
  EXPECT_EQ(e.Longitud(EditorMultEspeciales::Puntos), 2);
  e.Escribe(0, EditorMultEspeciales::Pais, "abcdef");
  // Writing into a cell cuts the text to the column width and uppercases it ("abcdef" becomes
  // "ABC").
  EXPECT_EQ(e.Celda(0, EditorMultEspeciales::Pais), "ABC");
  // A table without one of the fields: the database engine's error.
  enlace.campos.erase("MultEspeciales.ZonaCQ");
  // Without the ZonaCQ entry, Campo throws dao::Error and the exception leaves Form_Load.
  EditorMultEspeciales sinCampo(enlace);
  EXPECT_THROW(sinCampo.Form_Load(), dao::Error);
}

}  // namespace
