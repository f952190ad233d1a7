// The contest-in-edit model without a window: the option interlocks as a
// table of cases, what they do to the points grid, the hours box, the
// exclude boxes, the list buttons and the focus, and the options' load and
// save through a contest row.
#include "mainwindow/concurso_en_edicion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "casos_interbloqueos.h"
#include "mainwindow/registro_concurso.h"
#include "mainwindow/validacion_concurso.h"

namespace {

using L = listas::ListaTrabajo;

using principal::BotonLista;
using principal::ConcursoEnEdicion;
using principal::Opcion;
using principal::OperacionEditor;
using principal::Periodo;

// Checks ConcursoEnEdicion directly, without a window. Small helpers find an option by its
// upper-cased column name, take a snapshot of every option value, and join the three period
// legends. EnAlta builds a create-mode model with the points grid closed and Multiplicadores
// ticked through its rule. Each test flips options with Cambia and reads back Valor, Habilitada,
// Textos, Cerrado, Foco or the list buttons. The case-table test compares whole snapshots, so an
// option that changes when no case expects it also fails. The load test pairs CargaOpciones with
// GrabaOpciones over in-memory rows that have one boolean column per option.
std::string Mayusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Searches the options in load order for a column name that matches without regard to case. If
// none matches, it records a non-fatal failure and returns EnviarNumeral, so a misspelt name in
// the case table shows as a failure and the run goes on.
Opcion OpcionDe(const std::string& nombre) {
  for (Opcion o : principal::OpcionesEnOrdenDeCarga())
    if (Mayusculas(std::string(principal::ColumnaOpcion(o))) == Mayusculas(nombre)) return o;
  ADD_FAILURE() << "No hay opción " << nombre;
  return Opcion::EnviarNumeral;
}

// Keys are upper-cased column names, the same form OpcionDe and the case table use, so two
// snapshots of one model can be compared key by key.
std::map<std::string, bool> Valores(const ConcursoEnEdicion& m) {
  std::map<std::string, bool> r;
  for (Opcion o : principal::OpcionesEnOrdenDeCarga())
    r[Mayusculas(std::string(principal::ColumnaOpcion(o)))] = m.Valor(o);
  return r;
}

std::string Leyendas(const ConcursoEnEdicion& m) {
  // Joined with "|" in band, day, mode order, which is the form of c.leyendas and of the "+
  // Banda|+ Dia|+ Modo" string in the load test.
  return m.Leyenda(Periodo::Banda) + "|" + m.Leyenda(Periodo::Dia) + "|" + m.Leyenda(Periodo::Modo);
}

// A create with the multipliers ticked, as the editor starts one.
ConcursoEnEdicion EnAlta(const std::string& concurso = "") {
  ConcursoEnEdicion m;
  m.Operacion = OperacionEditor::Alta;
  m.NombreConcurso = concurso;
  // Every cell is opened, then only kPrimerPunto..kUltimoPunto are closed. The points grid
  // therefore starts closed, and RecibirPuntos can be seen opening it.
  m.Cerrado.fill(false);
  for (int i = principal::kPrimerPunto; i <= principal::kUltimoPunto; ++i)
    m.Cerrado[static_cast<std::size_t>(i)] = true;
  // Set through Cambia so the Multiplicadores rule runs, as it does when the editor starts. The
  // other tests take the multiplier boxes as enabled from here.
  m.Cambia(Opcion::Multiplicadores, true);
  return m;
}

TEST(ConcursoEnEdicion, CadaCambioCambiaExactamenteLasOpcionesDeSuCadena) {
  for (const prueba::Caso& c : prueba::Casos()) {
    // Names the failing case in every assertion message inside the loop.
    SCOPED_TRACE(c.descripcion);
    ConcursoEnEdicion m = EnAlta(c.concurso);
    // Called on the fresh model before the case's earlier ticks, so each case starts from
    // refreshed buttons.
    m.ActualizaBotonesConfiguracion();
    for (const char* nombre : c.antes) m.Cambia(OpcionDe(nombre), true);
    const auto antes = Valores(m);
    const Opcion pulsada = OpcionDe(c.pulsada);
    // A case that presses a disabled box fails here. Otherwise it would test a change the window
    // cannot make.
    ASSERT_TRUE(m.Habilitada(pulsada));
    // Toggles the current value, so a case can describe an untick as well as a tick.
    m.Cambia(pulsada, !m.Valor(pulsada));
    std::map<std::string, bool> cambios;
    // Only the entries that differ are kept. An option its chain sets and then restores counts as
    // unchanged, so it must not appear in c.cambios.
    for (const auto& [nombre, valor] : Valores(m))
      if (antes.at(nombre) != valor) cambios[nombre] = valor;
    std::map<std::string, bool> esperados;
    // Upper-cased so the table may spell names in any case.
    for (const auto& [nombre, valor] : c.cambios) esperados[Mayusculas(nombre)] = valor;
    EXPECT_EQ(cambios, esperados);
    EXPECT_EQ(Leyendas(m), c.leyendas);
  }
}

TEST(ConcursoEnEdicion, ElMismoValorNoEjecutaNinguna) {
  ConcursoEnEdicion m = EnAlta();
  m.Textos[9] = "5";
  m.Foco = -1;
  // RecibirPuntos is already false in a fresh EnAlta model. Setting it to the same value runs no
  // rule, so the "5" is not overwritten and the focus stays at -1.
  m.Cambia(Opcion::RecibirPuntos, false);
  EXPECT_EQ(m.Textos[9], "5");
  EXPECT_EQ(m.Foco, -1);
}

TEST(ConcursoEnEdicion, LosPuntosPorQsoLlenanYAbrenLaRejillaYLosLocatorsLaCierran) {
  ConcursoEnEdicion m = EnAlta();
  // A value other than "1", so the fill below is seen overwriting it.
  m.Textos[9] = "5";
  m.Cambia(Opcion::RecibirPuntos, true);
  for (int i = principal::kPrimerPunto; i <= principal::kUltimoPunto; ++i) {
    EXPECT_EQ(m.Textos[static_cast<std::size_t>(i)], "1") << i;
    EXPECT_FALSE(m.Cerrado[static_cast<std::size_t>(i)]) << i;
  }
  // In create mode the focus moves to the first points cell once the grid opens.
  EXPECT_EQ(m.Foco, principal::kPrimerPunto);
  // The locator closes and empties cell 12, ticks RecibirPuntosPorKm and CadaCuadricula, and sends
  // the focus to field 1.
  m.Cambia(Opcion::EnviarLocator, true);
  EXPECT_EQ(m.Textos[12], "");
  EXPECT_TRUE(m.Cerrado[12]);
  EXPECT_TRUE(m.Valor(Opcion::RecibirPuntosPorKm));
  EXPECT_TRUE(m.Valor(Opcion::CadaCuadricula));
  EXPECT_EQ(m.Foco, 1);
  // Unticking refills cell 12 with "1" and reopens it. The grid value comes back even though the
  // cell had been emptied.
  m.Cambia(Opcion::EnviarLocator, false);
  EXPECT_EQ(m.Textos[12], "1");
  EXPECT_FALSE(m.Cerrado[12]);
}

TEST(ConcursoEnEdicion, ElCampoDeHorasSigueALasReglasDeRepeticion) {
  ConcursoEnEdicion m = EnAlta();
  m.Cambia(Opcion::RepetirCadaHoras, true);
  EXPECT_TRUE(m.HorasHabilitado);
  EXPECT_FALSE(m.Cerrado[principal::kCampoHoras]);
  EXPECT_EQ(m.Foco, principal::kCampoHoras);
  // A value is typed so the clearing done by the next rule can be seen.
  m.Textos[principal::kCampoHoras] = "12:00";
  // Another band keeps the repeat every so many hours but closes the box.
  m.Cambia(Opcion::RepetirEnCadaBanda, true);
  EXPECT_TRUE(m.Valor(Opcion::RepetirCadaHoras));
  EXPECT_EQ(m.Textos[principal::kCampoHoras], "");
  EXPECT_FALSE(m.HorasHabilitado);
  EXPECT_TRUE(m.Cerrado[principal::kCampoHoras]);
  // Unticking empties and closes it, enabled.
  m.Cambia(Opcion::RepetirCadaHoras, false);
  m.Cambia(Opcion::RepetirCadaHoras, true);
  m.Textos[principal::kCampoHoras] = "06:00";
  m.Cambia(Opcion::RepetirCadaHoras, false);
  EXPECT_EQ(m.Textos[principal::kCampoHoras], "");
  EXPECT_TRUE(m.HorasHabilitado);
  EXPECT_TRUE(m.Cerrado[principal::kCampoHoras]);
  EXPECT_EQ(m.Foco, 1);
  // NoRepetir disables the hours box, where a RepetirCadaHoras untick left it enabled.
  m.Cambia(Opcion::NoRepetir, true);
  EXPECT_FALSE(m.HorasHabilitado);
}

TEST(ConcursoEnEdicion, ElFocoSoloSeMueveAlCrearOModificar) {
  // Only Alta and Modificar move the focus. In the other modes Foco keeps its default of -1, which
  // the expectation below checks.
  for (auto [operacion, mueve] :
       {std::pair{OperacionEditor::Alta, true}, std::pair{OperacionEditor::Modificar, true},
        std::pair{OperacionEditor::Consulta, false}, std::pair{OperacionEditor::Ninguna, false},
        std::pair{OperacionEditor::Borrar, false}}) {
    ConcursoEnEdicion m;
    m.Operacion = operacion;
    m.Cambia(Opcion::RecibirPuntos, true);
    // The enum has no printer, so it is cast to int for the failure message.
    EXPECT_EQ(m.Foco, mueve ? principal::kPrimerPunto : -1) << static_cast<int>(operacion);
  }
}

TEST(ConcursoEnEdicion, LasExclusionesSoloSeAbrenAlEditarYConSuTipo) {
  ConcursoEnEdicion m = EnAlta();
  EXPECT_TRUE(m.Habilitada(Opcion::ExcluirPais));
  m.Cambia(Opcion::CadaPais, true);
  m.Cambia(Opcion::ExcluirPais, true);
  // Unticking the type also unticks its exclusion and disables it.
  m.Cambia(Opcion::CadaPais, false);
  EXPECT_FALSE(m.Valor(Opcion::ExcluirPais));
  EXPECT_FALSE(m.Habilitada(Opcion::ExcluirPais));
  m.Cambia(Opcion::CadaPais, true);
  EXPECT_TRUE(m.Habilitada(Opcion::ExcluirPais));
  m.Cambia(Opcion::ExcluirPais, true);
  // Changing Operacion alone refreshes nothing. ActualizaExclusiones has to run before the enabled
  // states follow the new mode, and it keeps the ticked value.
  m.Operacion = OperacionEditor::Consulta;
  m.ActualizaExclusiones();
  EXPECT_FALSE(m.Habilitada(Opcion::ExcluirPais));
  EXPECT_TRUE(m.Valor(Opcion::ExcluirPais));
  EXPECT_FALSE(m.Habilitada(Opcion::ExcluirPrefijo));
}

TEST(ConcursoEnEdicion, LosBotonesDeListaSiguenASuTipo) {
  // Each list-type option paired with the button of its list.
  const std::pair<Opcion, BotonLista> botones[] = {{Opcion::CadaEstacion, BotonLista::EstEsp},
                                                   {Opcion::CadaPais, BotonLista::PaisesExc},
                                                   {Opcion::CadaPrefijo, BotonLista::Prefijos},
                                                   {Opcion::CadaProv, BotonLista::SiglasValidas},
                                                   {Opcion::CadaDistrito, BotonLista::DistritosValidos},
                                                   {Opcion::CadaSufijo, BotonLista::Sufijo},
                                                   {Opcion::CadaCq, BotonLista::ZonaExcluida}};
  ConcursoEnEdicion m = EnAlta();
  // Each type is ticked and then unticked, so the next pair starts with every button off.
  for (auto [tipo, boton] : botones) {
    SCOPED_TRACE(principal::ColumnaOpcion(tipo));
    EXPECT_FALSE(m.BotonHabilitado(boton));
    m.Cambia(tipo, true);
    EXPECT_TRUE(m.BotonHabilitado(boton));
    m.Cambia(tipo, false);
    EXPECT_FALSE(m.BotonHabilitado(boton));
  }
  m.Cambia(Opcion::CadaPais, true);
  m.Cambia(Opcion::CadaEstacion, true);
  // After CadaCuadricula, the countries button is expected off while the stations button stays on.
  m.Cambia(Opcion::CadaCuadricula, true);
  EXPECT_FALSE(m.BotonHabilitado(BotonLista::PaisesExc));
  EXPECT_TRUE(m.BotonHabilitado(BotonLista::EstEsp));
}

TEST(ConcursoEnEdicion, QuitarLosMultiplicadoresLosDesmarcaYLosCierra) {
  ConcursoEnEdicion m = EnAlta();
  m.Cambia(Opcion::CadaPais, true);
  m.Cambia(Opcion::PaisPorBanda, true);
  // Unticking Multiplicadores clears and disables the multiplier boxes, including CadaBanda and
  // ExcluirCq, which were never ticked here.
  m.Cambia(Opcion::Multiplicadores, false);
  for (Opcion o : {Opcion::CadaPais, Opcion::PaisPorBanda, Opcion::CadaBanda, Opcion::ExcluirCq}) {
    EXPECT_FALSE(m.Valor(o)) << principal::ColumnaOpcion(o);
    EXPECT_FALSE(m.Habilitada(o)) << principal::ColumnaOpcion(o);
  }
  // The exchange and repeat boxes are not multiplier boxes.
  EXPECT_TRUE(m.Habilitada(Opcion::EnviarLocator));
  EXPECT_TRUE(m.Habilitada(Opcion::NoRepetir));
}

principal::RegistroConcursoMemoria FilaDeOpciones() {
  // One boolean column per option, named by ColumnaOpcion, so CargaOpciones and GrabaOpciones find
  // a column for each option.
  std::vector<principal::ColumnaConcurso> definicion;
  for (Opcion o : principal::OpcionesEnOrdenDeCarga())
    definicion.push_back({std::string(principal::ColumnaOpcion(o)), principal::TipoColumna::Booleano, 0});
  return principal::RegistroConcursoMemoria(definicion);
}

TEST(ConcursoEnEdicion, LaCargaCorreLasReglasYLaGrabacionEscribeCadaColumna) {
  principal::RegistroConcursoMemoria fila = FilaDeOpciones();
  // A stored row that the interlocks do not leave as it is: the load sets
  // the options in load order, each with its rule, as the window's boxes
  // did, so a later column may undo an earlier one.
  for (const char* columna : {"Multiplicadores", "CadaPais", "ExcluirPais", "CadaBanda", "RecibirLocator",
                              "CadaPrefijo", "CadaSufijo", "ProvPorBanda"})
    fila.Pon(columna, "1");
  // A default model is not in an editing mode, so the exclusion boxes load disabled.
  ConcursoEnEdicion m;
  m.CargaOpciones(fila);
  EXPECT_TRUE(m.Valor(Opcion::RecibirLocator));
  EXPECT_FALSE(m.Valor(Opcion::RecibirPuntosPorKm));  // set by the locator, then read from the row
  EXPECT_FALSE(m.Valor(Opcion::CadaCuadricula));      // idem
  EXPECT_TRUE(m.Valor(Opcion::CadaPais));
  EXPECT_TRUE(m.Valor(Opcion::ExcluirPais));
  EXPECT_FALSE(m.Habilitada(Opcion::ExcluirPais));  // not editing
  EXPECT_FALSE(m.Valor(Opcion::CadaPrefijo));       // its rival comes after it
  EXPECT_TRUE(m.Valor(Opcion::CadaSufijo));
  EXPECT_FALSE(m.Valor(Opcion::ProvPorBanda));  // a variant without its type does not stay
  EXPECT_FALSE(m.Valor(Opcion::CadaBanda));     // but unticks the period
  EXPECT_EQ(Leyendas(m), "+ Banda|+ Dia|+ Modo");

  principal::RegistroConcursoMemoria grabada = FilaDeOpciones();
  m.GrabaOpciones(grabada);
  // Every option column in the saved row must equal the model's value, including values the rules
  // changed while loading.
  for (Opcion o : principal::OpcionesEnOrdenDeCarga())
    EXPECT_EQ(grabada.LeeBooleano(principal::ColumnaOpcion(o)), m.Valor(o)) << principal::ColumnaOpcion(o);
}

TEST(ConcursoEnEdicion, LasComprobacionesAntesDeGrabarLeenElModelo) {
  ConcursoEnEdicion m = EnAlta();
  EXPECT_FALSE(m.HayBanda());
  EXPECT_FALSE(m.HayModo());
  // One band and one mode are enough for HayBanda and HayModo. The indices only pick a slot.
  m.Bandas[13] = true;
  m.Modos[0] = true;
  EXPECT_TRUE(m.HayBanda());
  EXPECT_TRUE(m.HayModo());

  m.Cambia(Opcion::CadaProv, true);
  principal::EstadoListasConcurso e;
  m.PonOpcionesEn(e);
  // Set by hand after PonOpcionesEn, so only the provinces list can be reported missing.
  e.HayCategorias = true;
  EXPECT_TRUE(e.CadaProv);
  EXPECT_NE(principal::PrimeraListaQueFalta(e), 0);  // the provinces' list is missing
  // List fields hold item counts, so a count of 3 means the list is present and
  // PrimeraListaQueFalta returns 0.
  e.ListaProv = 3;
  EXPECT_EQ(principal::PrimeraListaQueFalta(e), 0);

  m.Cambia(Opcion::CadaSufijo, true);
  m.PonOpcionesEn(e);
  EXPECT_TRUE(e.CadaSufijo);
  EXPECT_FALSE(e.FormatoSufijo);
  // FormatoSufijo follows m.Sufijo.UltimaLetra, but only after PonOpcionesEn is called again.
  m.Sufijo.UltimaLetra = true;
  m.PonOpcionesEn(e);
  EXPECT_TRUE(e.FormatoSufijo);
}

TEST(ConcursoEnEdicion, CadaOpcionTieneSuColumna) {
  EXPECT_EQ(principal::ColumnaOpcion(Opcion::RecibirPuntosPorKm), "RecibirPuntosPorKm");
  EXPECT_EQ(principal::ColumnaOpcion(Opcion::CqPorDia), "CqPorDia");
  EXPECT_EQ(principal::ColumnaOpcion(Opcion::ExcluirCq), "ExcluirCq");
  auto carga = principal::OpcionesEnOrdenDeCarga();
  auto grabacion = principal::OpcionesEnOrdenDeGrabacion();
  // Sorted copies compare equal only when load and save orders hold the same options.
  // adjacent_find on the sorted load order then finds no duplicate.
  std::sort(carga.begin(), carga.end());
  std::sort(grabacion.begin(), grabacion.end());
  EXPECT_EQ(carga, grabacion);
  EXPECT_EQ(std::adjacent_find(carga.begin(), carga.end()), carga.end());
}

}  // namespace

namespace {

TEST(ConcursoEnEdicion, LasListasDeTrabajoSonLasVeinticuatro) {
  ConcursoEnEdicion m;
  // The slots exist from construction, one per working list.
  EXPECT_EQ(m.Listas.size(), 24u);
  m.PonLista(L::ListaProv, {"S", "M"});
  m.PonLista(L::ListaExPaises, {"EA8"});
  EXPECT_EQ(m.Lista(L::ListaProv), (std::vector<std::string>{"S", "M"}));
  EXPECT_EQ(m.Lista(L::ListaExPaises), (std::vector<std::string>{"EA8"}));
  int vacias = 0;
  for (const std::vector<std::string>& lista : m.Listas) vacias += lista.empty();
  // Only the two lists that were set are non-empty.
  EXPECT_EQ(vacias, 22);

  // The reference-list check counts the items of each list.
  principal::EstadoListasConcurso e;
  // PonOpcionesEn copies each list's item count into the status: 2 provinces, 1 excluded country,
  // 0 districts.
  m.PonOpcionesEn(e);
  EXPECT_EQ(e.ListaProv, 2);
  EXPECT_EQ(e.ListaExPaises, 1);
  EXPECT_EQ(e.ListaDistritos, 0);

  // Empties every list but keeps all 24 slots.
  m.LimpiaListas();
  EXPECT_EQ(m.Listas.size(), 24u);
  for (int i = 0; i < listas::kNumeroListasTrabajo; ++i)
    EXPECT_TRUE(m.Lista(static_cast<L>(i)).empty()) << listas::NombreLista(static_cast<L>(i));
}

TEST(ConcursoEnEdicion, LasOpcionesDeListasSonLasDeSusCasillas) {
  ConcursoEnEdicion m;
  EXPECT_FALSE(m.OpcionesDeListas().CadaProv);
  // Pointer-to-member table that maps each option to its OpcionesListas field.
  const std::pair<Opcion, bool listas::OpcionesListas::*> casos[] = {
      {Opcion::CadaProv, &listas::OpcionesListas::CadaProv},
      {Opcion::ProvPorBanda, &listas::OpcionesListas::ProvPorBanda},
      {Opcion::ExcluirProv, &listas::OpcionesListas::ExcluirProv},
      {Opcion::CadaDistrito, &listas::OpcionesListas::CadaDistrito},
      {Opcion::DistritoPorBanda, &listas::OpcionesListas::DistritoPorBanda},
      {Opcion::ExcluirDistrito, &listas::OpcionesListas::ExcluirDistrito},
      {Opcion::CadaEstacion, &listas::OpcionesListas::CadaEstacion},
      {Opcion::EstacionPorBanda, &listas::OpcionesListas::EstacionPorBanda},
      {Opcion::CadaPais, &listas::OpcionesListas::CadaPais},
      {Opcion::PaisPorBanda, &listas::OpcionesListas::PaisPorBanda},
      {Opcion::ExcluirPais, &listas::OpcionesListas::ExcluirPais},
      {Opcion::CadaPrefijo, &listas::OpcionesListas::CadaPrefijo},
      {Opcion::PrefijoPorBanda, &listas::OpcionesListas::PrefijoPorBanda},
      {Opcion::ExcluirPrefijo, &listas::OpcionesListas::ExcluirPrefijo},
      {Opcion::CadaCq, &listas::OpcionesListas::CadaCq},
      {Opcion::CqPorBanda, &listas::OpcionesListas::CqPorBanda},
      {Opcion::ExcluirCq, &listas::OpcionesListas::ExcluirCq},
      {Opcion::RecibirPuntos, &listas::OpcionesListas::RecibirPuntos},
      {Opcion::Multiplicadores, &listas::OpcionesListas::Multiplicadores},
  };
  for (const auto& [opcion, campo] : casos) {
    // A fresh model per case with a single option set through PonValor. Exactly one field must
    // come out true, so no option feeds two fields or another option's field.
    ConcursoEnEdicion c;
    c.PonValor(opcion, true);
    const listas::OpcionesListas o = c.OpcionesDeListas();
    EXPECT_TRUE(o.*campo) << principal::ColumnaOpcion(opcion);
    int marcadas = 0;
    for (const auto& [otra, otroCampo] : casos) marcadas += (o.*otroCampo) ? 1 : 0;
    EXPECT_EQ(marcadas, 1) << principal::ColumnaOpcion(opcion);
  }
}

}  // namespace
