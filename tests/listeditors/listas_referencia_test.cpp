// The multiplier reference lists window without its widgets: copying in by
// the kinds of multiplier in use, one list open at a time, the built-in
// lists, the element check with its messages, the suffix format, accepting
// and cancelling, view-only.
#include <gtest/gtest.h>

#include "enlace_prov_prueba.h"
#include "listeditors/listas_referencia.h"
#include "soporte/mensajes_guion.h"

using namespace listeditors;
using plataforma::Respuesta;
using B = EditorListProv::BotonProv;
using F = EditorListProv::FocoProv;
using Lista = std::vector<std::string>;

namespace {

using L = listas::ListaTrabajo;

// Each test adjusts enlace and then calls Abre, which builds a fresh editor. Teclea and NuevaFila
// act on whichever list ModoLista names.
class ListasReferencia : public ::testing::Test {
 protected:
  ListasReferencia() {
    // The six multiplier kinds are all in use. No suffix option is set, so the suffix frame stays
    // disabled unless a test ticks SufijoPorBanda.
    for (const char* o : {"CadaProv", "DistritoPorBanda", "CadaPais", "PrefijoPorBanda", "CadaCq", "CadaEstacion"})
      enlace.opciones[o] = true;
    // Provinces and their marks are parallel lists; TO is marked "SI".
    enlace.listas[L::ListaProv] = {"M", "TO", "B"};
    enlace.listas[L::ListaExProv] = {"", "SI", ""};
    enlace.listas[L::ListaDistritos] = {"EA1", "EA2", "EA3", "EA4", "EA5"};
    // Districts carry a blank " " as their mark. ModificarSinCambiarElValorPasa relies on the
    // blank passing the check and being stored as "".
    enlace.listas[L::ListaExDistritos] = {" ", " ", " ", "SI", " "};
    enlace.listas[L::ListaExPaises] = {"CT", "F"};
    enlace.listas[L::ListaExPrefijos] = {"EA8"};
    enlace.listas[L::ListaExZonasCq] = {"14"};
    enlace.listas[L::ListaMultEstEsp] = {"EA4URE", "EF4R", "AM4X"};
    // These five suffix flags and five exclusion flags are compared with what the editor shows and
    // writes back.
    enlace.sufijo = {true, true, false, false, true};
    enlace.excluir = {true, false, true, false, false};
  }
  EditorListProv& Abre() {
    // Each call replaces the previous editor, so a test or a loop can start over with the same
    // enlace.
    e = std::make_unique<EditorListProv>(enlace);
    e->PonMensajero(&soporte::Mensajes());
    e->Form_Load();
    e->Form_Activate();
    return *e;
  }
  // Types into a cell of the cursor row of the open list and leaves it.
  void Teclea(int columna, const std::string& texto) {
    const int modo = e->ModoLista;
    // LineaActual counts from 1, while the focus and Escribe take a 0-based row.
    const int fila = e->Lista(modo).LineaActual - 1;
    e->PonFoco({F::Tipo::Celda, modo, fila, columna, B::Cancelar});
    e->Escribe(modo, fila, columna, texto);
    // Moving focus back to the series column is the step that leaves the cell.
    e->PonFoco({F::Tipo::Serie, modo, fila, 0, B::Cancelar});
  }
  // Opens a list, goes to its end and starts a new row.
  void NuevaFila(B boton) {
    e->Pulsa(boton);
    e->Form_KeyDown(tecla::Fin);
    e->Form_KeyDown(tecla::Abajo);
    // Fin then Abajo always starts a row after the last element, whatever the list's length.
    ASSERT_EQ(e->Lista(e->ModoLista).EstadoLinea, "ALTA");
  }
  prueba::EnlaceProv enlace;
  std::unique_ptr<EditorListProv> e;
};

TEST_F(ListasReferencia, ActivacionCopiaLasListasDeLosTiposEnUso) {
  enlace.opciones["CadaCq"] = false;  // CQ zones not in use
  EditorListProv& v = Abre();
  // The in-use lists are copied at activation, including the marks.
  EXPECT_EQ(v.Lista(LProvincias).Lista(L::ListaProv), (Lista{"M", "TO", "B"}));
  EXPECT_EQ(v.Lista(LProvincias).Lista(L::ListaExProv), (Lista{"", "SI", ""}));
  EXPECT_EQ(v.Lista(LEstaciones).Lista(L::ListaMultEstEsp), (Lista{"EA4URE", "EF4R", "AM4X"}));
  // CadaCq is false, so the CQ zones are not copied and their button and frame stay disabled.
  EXPECT_TRUE(v.Lista(LZonasCq).Lista(L::ListaExZonasCq).empty());
  EXPECT_EQ(v.Numero(LProvincias), 3);
  EXPECT_EQ(v.Numero(LDistritos), 5);
  EXPECT_EQ(v.Numero(LZonasCq), 0);
  EXPECT_FALSE(v.Habilitado(B::ConfZonaCq));
  EXPECT_FALSE(v.MarcoHabilitado(LZonasCq));
  for (B b : {B::ConfProv, B::ConfDistritos, B::ConfPaises, B::ConfPrefijos, B::ConfEstaciones, B::Aceptar,
              B::Cancelar})
    EXPECT_TRUE(v.Habilitado(b)) << static_cast<int>(b);
  for (B b : {B::ConfSufijos, B::InsertarProv, B::InsertarDist, B::Modificar, B::Anadir, B::Borra, B::Anular,
              B::Finalizar})
    EXPECT_FALSE(v.Habilitado(b)) << static_cast<int>(b);
  // Suffixes not in use: the boxes stay unticked; the exclude-own options
  // are copied whatever is in use.
  EXPECT_FALSE(v.MarcoHabilitado(EditorListProv::kFormatoSufijo));
  // Suffixes are not in use, so every flag reads false even though enlace.sufijo has some true.
  EXPECT_EQ(v.Sufijo(), (FormatoSufijo{}));
  EXPECT_EQ(v.Exclusiones(), enlace.excluir);
  // Every grid shows the start of its list; the CQ-zone list is in hand.
  EXPECT_EQ(v.ModoLista, LZonasCq);
  EXPECT_EQ(v.Lista(LProvincias).Celda(1, 0), "TO");
  EXPECT_EQ(v.Lista(LProvincias).Serie(2), "3");
  EXPECT_EQ(v.Lista(LEstaciones).Celda(2, 0), "AM4X");
  // The grids have different row counts: 14, 14, 5, 4, 4 and 17.
  EXPECT_EQ(v.Lista(LProvincias).NumeroLineas, 14);
  EXPECT_EQ(v.Lista(LDistritos).NumeroLineas, 14);
  EXPECT_EQ(v.Lista(LPaises).NumeroLineas, 5);
  EXPECT_EQ(v.Lista(LPrefijos).NumeroLineas, 4);
  EXPECT_EQ(v.Lista(LZonasCq).NumeroLineas, 4);
  EXPECT_EQ(v.Lista(LEstaciones).NumeroLineas, 17);
  EXPECT_EQ(v.FocoActual(), (F{F::Tipo::Boton, 0, 0, 0, B::Cancelar}));
  EXPECT_EQ(v.Informacion(), EditorListProv::TextoAyuda(1));
  EXPECT_EQ(v.Lista(LProvincias).Longitud(0), 6);
  // The mark column is 2 wide, enough for "SI".
  EXPECT_EQ(v.Lista(LProvincias).Longitud(1), 2);
  EXPECT_EQ(v.Lista(LPaises).Longitud(0), 10);
}

TEST_F(ListasReferencia, UnaListaAbiertaALaVez) {
  EditorListProv& v = Abre();
  // Opening one list disables every other Conf button as well as Aceptar and Cancelar.
  v.Pulsa(B::ConfDistritos);
  EXPECT_TRUE(v.ListaAbierta());
  EXPECT_EQ(v.ModoLista, LDistritos);
  EXPECT_EQ(v.Informacion(), EditorListProv::TextoAyuda(2));
  for (B b : {B::ConfProv, B::ConfDistritos, B::ConfPaises, B::ConfEstaciones, B::ConfSufijos, B::Aceptar,
              B::Cancelar, B::InsertarProv, B::Anadir, B::Anular})
    EXPECT_FALSE(v.Habilitado(b)) << static_cast<int>(b);
  for (B b : {B::InsertarDist, B::Modificar, B::Borra, B::Finalizar}) EXPECT_TRUE(v.Habilitado(b));
  EXPECT_TRUE(v.Lista(LDistritos).Marcada(0));
  EXPECT_EQ(v.FocoActual(), (F{F::Tipo::Serie, LDistritos, 0, 0, B::Cancelar}));
  // ConfProv is disabled while districts are open, so ModoLista does not change.
  v.Pulsa(B::ConfProv);  // disabled: nothing
  EXPECT_EQ(v.ModoLista, LDistritos);

  EXPECT_TRUE(v.Form_KeyDown(tecla::F10));
  EXPECT_FALSE(v.ListaAbierta());
  // F10 closes the list but ModoLista still names districts.
  EXPECT_EQ(v.ModoLista, LDistritos);
  EXPECT_FALSE(v.Habilitado(B::InsertarDist));
  EXPECT_TRUE(v.Habilitado(B::Aceptar));
  EXPECT_TRUE(v.Habilitado(B::ConfProv));
  EXPECT_EQ(v.Informacion(), EditorListProv::TextoAyuda(1));
  EXPECT_EQ(v.FocoActual(), (F{F::Tipo::Boton, 0, 0, 0, B::Cancelar}));
  // No list in hand: the navigation keys do nothing.
  EXPECT_FALSE(v.Form_KeyDown(tecla::Abajo));
  // With no list open, Abajo started no row in the list that was last in hand.
  EXPECT_EQ(v.Lista(LDistritos).EstadoLinea, "");
}

TEST_F(ListasReferencia, MatriculasYDistritosIncorporados) {
  EditorListProv& v = Abre();
  v.Pulsa(B::ConfProv);
  ASSERT_TRUE(v.Habilitado(B::InsertarProv));
  // Pressing InsertarProv twice still gives 52, so the built-in plates replace the list rather
  // than being appended.
  for (int vez = 0; vez < 2; ++vez) {
    v.Pulsa(B::InsertarProv);
    const EditorListaReferencia& p = v.Lista(LProvincias);
    ASSERT_EQ(p.Lista(L::ListaProv).size(), 52u) << vez;
    EXPECT_EQ(p.Lista(L::ListaProv), EditorListProv::MatriculasEA());
    // Each built-in plate gets an empty mark, keeping the two lists the same length.
    EXPECT_EQ(p.Lista(L::ListaExProv), Lista(52, ""));
    EXPECT_EQ(p.NumeroElementos, 52);
    EXPECT_EQ(p.Celda(0, 0), "AV");
    EXPECT_EQ(p.Celda(13, 0), "SO");
    EXPECT_TRUE(p.Marcada(0));
    EXPECT_EQ(v.FocoActual(), (F{F::Tipo::Serie, LProvincias, 0, 0, B::Cancelar}));
  }
  EXPECT_EQ(EditorListProv::MatriculasEA().front(), "AV");
  EXPECT_EQ(EditorListProv::MatriculasEA().back(), "ML");
  EXPECT_TRUE(v.Habilitado(B::Modificar));
  // Numero changes only on Finalizar: 3 before, 52 after.
  EXPECT_EQ(v.Numero(LProvincias), 3);  // stored by Finalizar
  v.Pulsa(B::Finalizar);
  EXPECT_EQ(v.Numero(LProvincias), 52);
  EXPECT_FALSE(v.Habilitado(B::InsertarProv));

  v.Pulsa(B::ConfDistritos);
  v.Pulsa(B::InsertarDist);
  // The built-in districts EA1..EA9 replace the five loaded ones, each with an empty mark.
  EXPECT_EQ(v.Lista(LDistritos).Lista(L::ListaDistritos),
            (Lista{"EA1", "EA2", "EA3", "EA4", "EA5", "EA6", "EA7", "EA8", "EA9"}));
  EXPECT_EQ(v.Lista(LDistritos).Lista(L::ListaExDistritos), Lista(9, ""));
  // Unlike the provinces, focus stays on the InsertarDist button.
  EXPECT_EQ(v.FocoActual(), (F{F::Tipo::Boton, 0, 0, 0, B::InsertarDist}));
  v.Pulsa(B::Finalizar);
  v.Pulsa(B::Aceptar);
  // Aceptar writes both built-in lists back to the main window.
  EXPECT_EQ(enlace.listas[L::ListaProv], EditorListProv::MatriculasEA());
  EXPECT_EQ(enlace.listas[L::ListaDistritos].size(), 9u);
}

TEST_F(ListasReferencia, InsertarDuranteUnaAltaLaAbandona) {
  EditorListProv& v = Abre();
  NuevaFila(B::ConfProv);
  Teclea(0, "XX");
  // Inserting during a new row drops the row: "XX" is not among the 52, and Anadir becomes
  // disabled.
  v.Pulsa(B::InsertarProv);
  EXPECT_EQ(v.Lista(LProvincias).EstadoLinea, "");
  EXPECT_TRUE(v.Habilitado(B::Finalizar));
  EXPECT_FALSE(v.Habilitado(B::Anadir));
  v.Pulsa(B::Finalizar);
  EXPECT_EQ(v.Numero(LProvincias), 52);
}

// One refused element per row: the list, its value and mark, the message
// and title, and where the focus ends.
struct Rechazo {
  // The Conf button that opens the list where the refused row is entered.
  B boton;
  std::string valor;
  std::string marca;
  std::string texto;
  std::string titulo;
  F foco;  // fila is the cursor row, filled in by the test
};

TEST_F(ListasReferencia, ElementosRechazadosConSuMensaje) {
  const F enAnadir{F::Tipo::Boton, 0, 0, 0, B::Anadir};
  // Refusal reasons: an empty value puts focus on Anadir; a duplicate puts it on the value cell
  // (column 0); a mark other than "SI" or nothing puts it on the mark cell (column 1). Duplicates
  // ignore letter case ("to" matches "TO", "ef4r" matches "EF4R").
  const std::vector<Rechazo> casos = {
      {B::ConfProv, "TO", "", "El Código de Provincia ya está registrado", "VERIFICAR PROVINCIA",
       {F::Tipo::Celda, LProvincias, -1, 0, B::Cancelar}},
      {B::ConfProv, "to", "", "El Código de Provincia ya está registrado", "VERIFICAR PROVINCIA",
       {F::Tipo::Celda, LProvincias, -1, 0, B::Cancelar}},
      {B::ConfProv, "", "", "Falta Código de la Provincia", "VERIFICAR PROVINCIA", enAnadir},
      {B::ConfProv, "GU", "NO", "Solo se admite SI o nada", "VERIFICAR ESCLUIR",
       {F::Tipo::Celda, LProvincias, -1, 1, B::Cancelar}},
      {B::ConfDistritos, "EA9", "S", "Solo se admite SI o nada", "VERIFICAR ESCLUIR",
       {F::Tipo::Celda, LDistritos, -1, 1, B::Cancelar}},
      {B::ConfDistritos, "EA2", "", "El Distrito ya está registrado", "VERIFICAR DISTRITO",
       {F::Tipo::Celda, LDistritos, -1, 0, B::Cancelar}},
      {B::ConfPaises, "", "", "Falta el Prefijo del País", "VERIFICAR PAÍS", enAnadir},
      {B::ConfPaises, "CT", "", "El País ya está registrado", "VERIFICAR PAÍS",
       {F::Tipo::Celda, LPaises, -1, 0, B::Cancelar}},
      {B::ConfPrefijos, "EA8", "", "El Prefijo ya está registrado", "VERIFICAR PREFIJO",
       {F::Tipo::Celda, LPrefijos, -1, 0, B::Cancelar}},
      {B::ConfZonaCq, "", "", "Falta la Zona Cq", "VERIFICAR ZONA CQ", enAnadir},
      {B::ConfZonaCq, "14", "", "La Zona Cq ya está registrada", "VERIFICAR ZONA CQ",
       {F::Tipo::Celda, LZonasCq, -1, 0, B::Cancelar}},
      {B::ConfEstaciones, "", "", "Falta la Estación Multiplicadora", "VERIFICAR ESTACIÓN", enAnadir},
      {B::ConfEstaciones, "ef4r", "", "La Estación ya está registrada", "VERIFICAR Estacion",
       {F::Tipo::Celda, LEstaciones, -1, 0, B::Cancelar}},
  };
  for (const Rechazo& c : casos) {
    SCOPED_TRACE(c.valor + "/" + c.marca + ": " + c.texto);
    // Clears the recorded boxes so that the count of 1 below covers only this case.
    soporte::Mensajes().Reinicia();
    EditorListProv& v = Abre();
    NuevaFila(c.boton);
    const int fila = v.Lista(v.ModoLista).LineaActual - 1;
    if (!c.valor.empty()) Teclea(0, c.valor);
    if (!c.marca.empty()) Teclea(1, c.marca);
    // The stored list before F12. Comparing it afterwards shows that a refused row stores nothing.
    const Lista antes = v.Lista(v.ModoLista).Listas()[0];
    soporte::Mensajes().Espera(Respuesta::Aceptar, c.texto);
    v.Form_KeyDown(tecla::F12);
    ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
    EXPECT_EQ(soporte::Mensajes().Cajas()[0].titulo, c.titulo);
    EXPECT_EQ(soporte::Mensajes().Cajas()[0].icono, plataforma::Icono::Error);
    F foco = c.foco;
    // The -1 row is replaced by the cursor row only when the focus is a cell.
    if (foco.tipo == F::Tipo::Celda) foco.fila = fila;
    EXPECT_EQ(v.FocoActual(), foco);
    // The row stays in hand, with what was typed.
    EXPECT_EQ(v.Lista(v.ModoLista).EstadoLinea, "ALTA");
    EXPECT_TRUE(v.Habilitado(B::Anadir));
    EXPECT_EQ(v.Lista(v.ModoLista).Listas()[0], antes);
  }
}

TEST_F(ListasReferencia, ElementosAdmitidos) {
  EditorListProv& v = Abre();
  NuevaFila(B::ConfProv);
  Teclea(0, "gu");
  Teclea(1, "si");
  v.Form_KeyDown(tecla::F12);
  // Lowercase "gu" and "si" are stored uppercased and appended to both parallel lists.
  EXPECT_EQ(v.Lista(LProvincias).Lista(L::ListaProv), (Lista{"M", "TO", "B", "GU"}));
  EXPECT_EQ(v.Lista(LProvincias).Lista(L::ListaExProv), (Lista{"", "SI", "", "SI"}));
  v.Pulsa(B::Finalizar);
  // A CQ zone keeps its blanks and letter case: " 14" is not "14".
  NuevaFila(B::ConfZonaCq);
  // The leading blank makes " 14" differ from the loaded "14", so it is not a duplicate.
  Teclea(0, " 14");
  v.Form_KeyDown(tecla::F12);
  EXPECT_EQ(v.Lista(LZonasCq).Lista(L::ListaExZonasCq), (Lista{"14", " 14"}));
  v.Pulsa(B::Finalizar);
  // No element was refused, so no message box appeared.
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
}

TEST_F(ListasReferencia, ModificarSinCambiarElValorPasa) {
  EditorListProv& v = Abre();
  v.Pulsa(B::ConfDistritos);
  v.Form_KeyDown(tecla::Abajo);
  v.Form_KeyDown(tecla::Abajo);
  // Two Abajo moves from element 1 reach element 3, EA3.
  ASSERT_EQ(v.Lista(LDistritos).ElementoActual, 3);
  // The district was loaded with a blank mark: it still passes, and is
  // stored without the blank.
  v.Form_KeyDown(tecla::F3);
  // Storing EA3 unchanged is not counted as a duplicate of itself.
  ASSERT_EQ(v.Lista(LDistritos).EstadoLinea, "MODIFICAR");
  v.Form_KeyDown(tecla::F12);
  EXPECT_EQ(v.Lista(LDistritos).EstadoLinea, "");
  // Only the modified element's blank mark becomes "". The other blanks stay until their own rows
  // are stored.
  EXPECT_EQ(v.Lista(LDistritos).Lista(L::ListaExDistritos), (Lista{" ", " ", "", "SI", " "}));
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());

  v.Form_KeyDown(tecla::F3);
  Teclea(0, "EA5");
  soporte::Mensajes().Espera(Respuesta::Aceptar, "El Distrito ya está registrado");
  // Changing EA3 to EA5, which is already in the list, is refused and the row stays in MODIFICAR.
  v.Form_KeyDown(tecla::F12);
  EXPECT_EQ(v.Lista(LDistritos).EstadoLinea, "MODIFICAR");
  v.Form_KeyDown(tecla::Esc);
  // Esc restores the cell to EA3 from the stored list.
  EXPECT_EQ(v.Lista(LDistritos).Celda(2, 0), "EA3");
}

TEST_F(ListasReferencia, BorrarQuitaElElementoDeSusDosListas) {
  EditorListProv& v = Abre();
  v.Pulsa(B::ConfProv);
  // Abajo moves to element 2, TO.
  v.Form_KeyDown(tecla::Abajo);
  soporte::Mensajes().Espera(Respuesta::Si);
  v.Form_KeyDown(tecla::F4);
  EXPECT_EQ(v.Lista(LProvincias).Lista(L::ListaProv), (Lista{"M", "B"}));
  // Deleting removes the element from the codes list and its mark from the marks list together.
  EXPECT_EQ(v.Lista(LProvincias).Lista(L::ListaExProv), (Lista{"", ""}));
  EXPECT_EQ(v.Lista(LProvincias).Serie(1), "2");
  // The series numbers are renumbered: row 1 now shows "2", and row 2 is empty with only two
  // elements left.
  EXPECT_EQ(v.Lista(LProvincias).Serie(2), "");
  v.Pulsa(B::Finalizar);
  EXPECT_EQ(v.Numero(LProvincias), 2);
}

TEST_F(ListasReferencia, AceptarDevuelveListasOpcionesYFormato) {
  // Stations are not in use, so their list comes back empty on Aceptar even though it was loaded
  // with three.
  enlace.opciones["CadaEstacion"] = false;  // stations not in use: emptied
  enlace.opciones["SufijoPorBanda"] = true;
  EditorListProv& v = Abre();
  EXPECT_EQ(v.Sufijo(), enlace.sufijo);
  EXPECT_TRUE(v.MarcoHabilitado(EditorListProv::kFormatoSufijo));
  // Ticking the fourth flag unticks the fifth, and ticking the fifth unticks the fourth.
  v.MarcaSufijo(3, true);  // TerceraLetra unticks UltimaLetra
  EXPECT_EQ(v.Sufijo(), (FormatoSufijo{true, true, false, true, false}));
  v.MarcaSufijo(4, true);
  EXPECT_EQ(v.Sufijo(), (FormatoSufijo{true, true, false, false, true}));
  v.MarcaSufijo(4, false);
  // Ticks the second exclusion, which enlace.excluir has unticked.
  v.MarcaExcluir(1, true);
  v.Pulsa(B::ConfEstaciones);  // disabled
  EXPECT_FALSE(v.ListaAbierta());
  v.Pulsa(B::ConfPaises);
  // F3 on the first country, CT; "ea" is stored as "EA".
  v.Form_KeyDown(tecla::F3);
  Teclea(0, "ea");
  v.Form_KeyDown(tecla::F12);
  v.Form_KeyDown(tecla::F10);
  EXPECT_EQ(enlace.listas[L::ListaExPaises], (Lista{"CT", "F"}));  // nothing written before Aceptar
  v.Pulsa(B::Aceptar);
  EXPECT_TRUE(v.Cerrada());
  EXPECT_EQ(enlace.listas[L::ListaExPaises], (Lista{"EA", "F"}));
  EXPECT_TRUE(enlace.listas[L::ListaMultEstEsp].empty());
  EXPECT_EQ(enlace.listas[L::ListaExDistritos], (Lista{" ", " ", " ", "SI", " "}));
  // The flag unticked at 771 is written back as false; the first two stay as loaded.
  EXPECT_EQ(enlace.sufijo, (FormatoSufijo{true, true, false, false, false}));
  EXPECT_EQ(enlace.excluir, (ExcluirPropios{true, true, true, false, false}));

  // Suffixes not in use: the flags come back false.
  enlace.opciones["SufijoPorBanda"] = false;
  // Every flag is true here so that the check below shows Aceptar overwriting them with false.
  enlace.sufijo = {true, true, true, true, true};
  Abre().Pulsa(B::Aceptar);
  EXPECT_EQ(enlace.sufijo, (FormatoSufijo{}));
}

TEST_F(ListasReferencia, CancelarNoDevuelveNada) {
  // CadaSufijo is ticked so the suffix flags are in play and Cancelar has something to keep from
  // writing back.
  enlace.opciones["CadaSufijo"] = true;
  const auto listas = enlace.listas;
  const auto sufijo = enlace.sufijo;
  const auto excluir = enlace.excluir;
  EditorListProv& v = Abre();
  v.Pulsa(B::ConfProv);
  v.Pulsa(B::InsertarProv);
  v.Pulsa(B::Finalizar);
  // The first suffix flag and the first exclusion are both true as loaded, so unticking them
  // changes the window.
  v.MarcaSufijo(0, false);
  v.MarcaExcluir(0, false);
  v.Pulsa(B::Cancelar);
  EXPECT_TRUE(v.Cerrada());
  // Inserting the plates and unticking both first flags all stay inside the window.
  EXPECT_EQ(enlace.listas, listas);
  EXPECT_EQ(enlace.sufijo, sufijo);
  EXPECT_EQ(enlace.excluir, excluir);
}

TEST_F(ListasReferencia, SoloConsulta) {
  enlace.soloConsulta = 1;
  // CadaSufijo enables the ConfSufijos button below while the suffix frame stays disabled.
  enlace.opciones["CadaSufijo"] = true;
  // The prefixes are emptied so that ConfPrefijos has an empty list to refuse to open.
  enlace.listas[L::ListaExPrefijos].clear();
  EditorListProv& v = Abre();
  EXPECT_EQ(v.Titulo(B::ConfProv), "Ver Provincias");
  // This title keeps its configure wording in view-only mode, unlike ConfProv's.
  EXPECT_EQ(v.Titulo(B::ConfZonaCq), "Configurar Zona Cq");
  EXPECT_EQ(v.Titulo(B::Finalizar), "F10   &Finalizar Ver");
  EXPECT_FALSE(v.Habilitado(B::Aceptar));
  EXPECT_FALSE(v.MarcoHabilitado(EditorListProv::kFormatoSufijo));
  EXPECT_TRUE(v.Habilitado(B::ConfSufijos));
  // An empty list is not opened for viewing.
  v.Pulsa(B::ConfPrefijos);
  // Refusing to open the empty list leaves focus on Cancelar.
  EXPECT_FALSE(v.ListaAbierta());
  EXPECT_EQ(v.FocoActual(), (F{F::Tipo::Boton, 0, 0, 0, B::Cancelar}));
  v.Pulsa(B::ConfProv);
  EXPECT_TRUE(v.ListaAbierta());
  for (B b : {B::Modificar, B::Anadir, B::Borra, B::Anular, B::InsertarProv, B::Aceptar, B::Cancelar})
    EXPECT_FALSE(v.Habilitado(b));
  EXPECT_TRUE(v.Habilitado(B::Finalizar));
  v.Form_KeyDown(tecla::Fin);
  // On the last element Abajo starts no row in view-only mode.
  v.Form_KeyDown(tecla::Abajo);  // no new row
  EXPECT_EQ(v.Lista(LProvincias).EstadoLinea, "");
  v.Pulsa(B::Finalizar);
  // After Finalizar, Aceptar stays disabled while Cancelar comes back.
  EXPECT_FALSE(v.Habilitado(B::Aceptar));
  EXPECT_TRUE(v.Habilitado(B::Cancelar));
}

TEST_F(ListasReferencia, CatorceProvinciasYUnaMas) {
  enlace.listas[L::ListaProv].clear();
  enlace.listas[L::ListaExProv].clear();
  // Fourteen provinces, each with an empty mark, exactly fill the 14-row province grid.
  for (int i = 1; i <= 14; ++i) {
    enlace.listas[L::ListaProv].push_back("P" + std::to_string(i));
    enlace.listas[L::ListaExProv].push_back("");
  }
  EditorListProv& v = Abre();
  v.Pulsa(B::ConfProv);
  v.Form_KeyDown(tecla::Fin);
  const EditorListaReferencia& p = v.Lista(LProvincias);
  ASSERT_EQ(p.ElementoActual, 14);
  v.Form_KeyDown(tecla::Abajo);
  // The new row is drawn alone on a fresh page as element 15, and the next cell is empty.
  EXPECT_EQ(p.Serie(0), "15");
  EXPECT_EQ(p.Celda(1, 0), "");
  const int pitidos = v.Pitidos();
  v.Form_KeyDown(tecla::Arriba);
  // Arriba abandons the new row with one beep and goes back to element 14 on the last row.
  EXPECT_EQ(v.Pitidos(), pitidos + 1);
  EXPECT_EQ(p.ElementoActual, 14);
  EXPECT_EQ(p.Celda(13, 0), "P14");
  // Abajo starts element 15 again.
  v.Form_KeyDown(tecla::Abajo);
  Teclea(0, "XX");
  v.Form_KeyDown(tecla::F12);
  EXPECT_EQ(p.Celda(0, 0), "XX");
  // Once stored, XX stays on row 0 of the new page, numbered 15 and marked.
  EXPECT_EQ(p.Serie(0), "15");
  EXPECT_TRUE(p.Marcada(0));
}

}  // namespace
