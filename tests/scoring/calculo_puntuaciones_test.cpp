// The scoring run over crossed logs: the score files are compared byte for
// byte with the expected ones in tests/datos/puntuacion/<case>/esperado.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/edicion_concurso.h"
#include "database/carpetas.h"
#include "database/creacion.h"
#include "plataforma/dao.h"
#include "plataforma/rutas.h"
#include "plataforma/texto.h"
#include "scoring/calculo_puntuaciones.h"
#include "scoring/puntuacion_prueba.h"
#include "soporte/carpeta_temporal.h"

namespace scoring {
namespace {

// Root of the per-case data folders. Each case folder holds a ListasCruzadas folder of input logs
// and an esperado folder of expected score files.
const std::string kDatos = std::string(TROVALIS_DATOS_PRUEBA) + "/puntuacion";

using Valores = std::vector<std::pair<const char*, dao::Variant>>;

// Each test gets a fresh temporary folder holding an empty contest database and a CONCURSO folder
// with the crossed-log and score subfolders. The helpers add table rows and files, then Calcula
// runs the scoring over them.
class CalculoPuntuaciones : public ::testing::Test {
 protected:
  // Every row the helpers add carries this contest number, and Calcula passes the same one, so the
  // run finds those rows.
  static constexpr std::int32_t kNumero = 4;

  // Members are built in declaration order, so tmp exists before this body and before edicion's
  // initializer uses tmp.En. The database must be created before it is opened.
  CalculoPuntuaciones() : paises(prueba::PaisesPuntos()) {
    database::CreaBaseConcursosVacia(tmp.En("Ledrima"));
    base = dao::OpenDatabase(tmp.En("Ledrima"));
    carpeta = tmp.En("CONCURSO");
    for (const char* sub : {"ListasCruzadas", "ListasPuntuaciones"}) plataforma::CreaCarpeta(carpeta + "/" + sub);
  }
  // The database is closed here, before any member is destroyed; tmp, declared first, is destroyed
  // last.
  ~CalculoPuntuaciones() override { base.Close(); }

  // Opens the whole table, adds one row, sets only the named fields and commits it with Update.
  void Agrega(std::string_view tabla, const Valores& valores) {
    dao::Recordset rs = base.OpenRecordset(tabla);
    rs.AddNew();
    for (const auto& [nombre, valor] : valores) rs[nombre].SetValue(valor);
    rs.Update();
    rs.Close();
  }
  // The number and contest name are put first, so the caller's fields are set after them.
  void Concurso(const char* nombre, Valores valores) {
    valores.insert(valores.begin(), {{"NumeroOrden", kNumero}, {"Concurso", nombre}});
    Agrega("Concursos", valores);
  }
  // A row of `ResumenCabrillo` with every category group not applicable
  // and the exchange flags given.
  void Resumen(Valores flags, std::string_view aplicable = {}) {
    // Comparing the const char* with the string_view compares text. The empty default matches no
    // name, so all eight groups get marked not applicable.
    flags.insert(flags.begin(), {{"NumeroOrden", kNumero}});
    for (const char* g : {"BandaNoAplicable", "PotenciaNoAplicable", "ModoNoAplicable", "AsistidoNoAplicable",
                          "TxNoAplicable", "TipoEstacionNoAplicable", "TimeNoAplicable", "OverlayNoAplicable"})
      if (g != aplicable) flags.push_back({g, true});
    Agrega("ResumenCabrillo", flags);
  }
  // The other keys are the wildcard "*". Estacion or banda may be "*" too.
  void Especial(const char* estacion, const char* banda, std::int32_t puntos) {
    Agrega("ListaEspeciales", {{"NumeroOrden", kNumero},
                               {"Estacion", estacion},
                               {"Prefijo", "*"},
                               {"Distrito", "*"},
                               {"Provincia", "*"},
                               {"Banda", banda},
                               {"Modo", "*"},
                               {"Puntos", puntos},
                               {"PuntosRef", "*"}});
  }

  // Copies the case's crossed logs and lists them in the edition.
  void Logs(const std::string& caso) {
    // Sorting fixes the order of the edition's listing, and so the order the logs are processed,
    // whatever order the folder returns.
    std::vector<std::string> nombres = plataforma::ListaFicheros(kDatos + "/" + caso + "/ListasCruzadas");
    std::sort(nombres.begin(), nombres.end());
    for (const std::string& n : nombres) {
      plataforma::CopiaFichero(kDatos + "/" + caso + "/ListasCruzadas/" + n, carpeta + "/ListasCruzadas/" + n);
      edicion.Agrega(ListaEdicion::Cruzadas, n);
    }
  }

  // Writes a crossed log and lists it in the edition.
  void Log(const std::string& nombre, const std::vector<std::string>& lineas) {
    // Unlike Logs, the lines come from the test itself.
    plataforma::EscribirLineas(carpeta + "/ListasCruzadas/" + nombre, lineas);
    edicion.Agrega(ListaEdicion::Cruzadas, nombre);
  }
  // Tests index the result with at(), so a score file shorter than expected throws instead of
  // reading past the end.
  std::vector<std::string> Puntuacion(const std::string& fichero) {
    std::vector<std::string> l;
    plataforma::LeerLineas(carpeta + "/ListasPuntuaciones/" + fichero, l);
    return l;
  }
  std::vector<std::string> Columna(const char* columna) {
    std::vector<std::string> v;
    dao::Recordset rs = base.OpenRecordset("Select * From ListaQso Order By NumeroQso");
    // Null is written as "<nulo>" so a null field and an empty string can be told apart.
    for (; !rs.Eof(); rs.MoveNext()) v.push_back(rs[columna].IsNull() ? "<nulo>" : rs[columna].Value().CStr());
    rs.Close();
    return v;
  }

  // Tests change distancia and sonda before calling. Paises is a raw pointer, and the fixture
  // keeps ownership of the tables. Only the list of unscored logs is returned.
  std::vector<ListaNoPuntuada> Calcula() {
    ConcursoPuntuacion c;
    c.Base = &base;
    c.NumeroOrden = kNumero;
    c.Paises = paises.get();
    c.Distancia = distancia;
    c.Sonda = sonda;
    return CalculaPuntuaciones(edicion, progreso, c).NoPuntuadas;
  }

  // Every expected score file, byte for byte, and no other file.
  void ComparaConEsperado(const std::string& caso) {
    const std::string esperado = kDatos + "/" + caso + "/esperado";
    const std::string hechos = carpeta + "/ListasPuntuaciones";
    // With the variable set, the produced files are first copied into esperado. The comparison
    // below then passes and the copies become the new expected files.
    if (std::getenv("TROVALIS_REGENERA_PUNTUACION")) {
      plataforma::CreaCarpeta(esperado);
      for (const std::string& n : plataforma::ListaFicheros(hechos))
        plataforma::CopiaFichero(hechos + "/" + n, esperado + "/" + n);
    }
    // Comparing the sorted name lists catches extra or absent score files before the per-file byte
    // check.
    std::vector<std::string> a = plataforma::ListaFicheros(esperado), b = plataforma::ListaFicheros(hechos);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    for (const std::string& n : a) EXPECT_EQ(Bytes(hechos + "/" + n), Bytes(esperado + "/" + n)) << caso << "/" << n;
  }

  // Reads the raw bytes, so line endings and encoding take part in the comparison.
  static std::string Bytes(const std::string& ruta) {
    std::string b;
    plataforma::LeerBytes(ruta, b);
    return b;
  }

  soporte::CarpetaTemporal tmp;
  std::unique_ptr<TablasPaises> paises;
  dao::Database base;
  std::string carpeta;
  // Points at the same CONCURSO folder as carpeta. This relies on tmp being declared above.
  EdicionConcurso edicion{tmp.En("CONCURSO"), {}};
  prueba::ProgresoRegistro progreso;
  // PuntosPorDistancia replaces this with a fixed-distance lambda.
  DistanciaLocators distancia = DistanciaEntreLocators;
  // Default-constructed. Tests assign a callable that throws for a chosen log.
  SondaTrabajo sonda;
};

TEST_F(CalculoPuntuaciones, CamposPorBanda) {
  Concurso("CONCURSO BANDAS", {{"RecibirPuntos", true},
                               {"PuntosMismoPais", "1"},
                               {"MismoContinente14", "2"},
                               {"DistintoContinente14", "3"},
                               {"MismoContinente7", "4"},
                               {"DistintoContinente7", "5"},
                               {"MismoContinente28", "6"},
                               {"Banda7", true},
                               {"Banda14", true},
                               {"Banda50", true},
                               {"Multiplicadores", true},
                               {"CadaPais", true}});
  Resumen({{"RstEnviado", true}, {"NumeralEnviado", true}, {"RstRecibido", true}, {"NumeralRecibido", true}});
  Logs("bandas");
  // An empty result means every listed log was scored.
  EXPECT_TRUE(Calcula().empty());
  ComparaConEsperado("bandas");

  // The step of each log, one yield per log, the end.
  EXPECT_EQ(progreso.pasos,
            (std::vector<std::string>{"Calculando EA8BB.LOG", "Calculando QQ1ABC.LOG", "FIN DE CÁLCULOS"}));
  // Each log yields once, so there are two. The progress values below are k·100/6 rounded, for k
  // from 0 to 6; for example 1/6 gives 16.7, shown as 17.
  EXPECT_EQ(progreso.cesiones, 2);
  // The log without valid QSOs leaves the panel alone; the other has six.
  EXPECT_EQ(progreso.progresos, (std::vector<int>{0, 17, 33, 50, 67, 83, 100}));
  // The edition's score listing read again from the folder.
  EXPECT_EQ(edicion.Lista(ListaEdicion::Puntuaciones), (std::vector<std::string>{"EA8BB.PTS", "QQ1ABC.PTS"}));
  // Leida means the listing was read back from the folder after the run.
  EXPECT_EQ(edicion.Estado(ListaEdicion::Puntuaciones), EstadoLista::Leida);
  EXPECT_TRUE(progreso.fallos.empty());

  // ListaQso keeps the rows of the last log, numbered without the marked lines.
  dao::Recordset rs = base.OpenRecordset("Select * From ListaQso Order By NumeroQso");
  // The expected points 2, 3, 1 and 4 equal the values given above to MismoContinente14,
  // DistintoContinente14, PuntosMismoPais and MismoContinente7. The 50 and 144 rows expect 0.
  std::vector<std::string> filas;
  for (; !rs.Eof(); rs.MoveNext())
    filas.push_back(rs["NumeroQso"].Value().CStr() + " " + rs["Banda"].Value().CStr() + " " +
                    rs["Indicativo"].Value().CStr() + " " + rs["Multiplicador"].Value().CStr() + " " +
                    rs["PuntosRecibidos"].Value().CStr() + " " + rs["DxccEstacionBase"].Value().CStr());
  rs.Close();
  EXPECT_EQ(filas, (std::vector<std::string>{"1 14000 EA1AA 1 2 Q1", "2 14000 EA8BB 1 3 Q1", "3 14000 QQ2CC 1 1 Q1",
                                             "4 7000 EA3DD 0 4 Q1", "5 50 EA8BB 0 0 Q1", "6 144 XX9ZZ 0 0 Q1"}));
}

TEST_F(CalculoPuntuaciones, EstacionesEspeciales) {
  Concurso("CONCURSO ESPECIAL", {{"RecibirPuntos", true},
                                 {"MismoContinente14", "1"},
                                 {"Banda14", true},
                                 {"BandaUser", true},
                                 {"Banda144", true},
                                 {"Banda1296", true}});
  Resumen({{"RstEnviado", true}, {"RstRecibido", true}});
  // A named station and the wildcard are both given on band 14. The expected files settle which
  // row applies.
  Especial("EA1AA", "14", 2);
  Especial("*", "14", 6);
  Especial("*", "27", 8);
  Especial("*", "1296", 9);
  Logs("especiales");
  EXPECT_TRUE(Calcula().empty());
  ComparaConEsperado("especiales");
}

TEST_F(CalculoPuntuaciones, PuntosPorDistancia) {
  Concurso("COMARCAS CATALANAS", {{"RecibirPuntosPorKm", true}, {"Banda7", true}, {"Banda14", true}});
  Resumen({{"RstEnviado", true}, {"RstRecibido", true}});
  // Any non-empty received locator gives 123.5 km and an empty one gives 0, so the expected files
  // do not depend on real locators.
  distancia = [](const std::string&, const std::string& recibido) { return recibido.empty() ? 0.0f : 123.5f; };
  Logs("distancia");
  EXPECT_TRUE(Calcula().empty());
  ComparaConEsperado("distancia");
}

TEST_F(CalculoPuntuaciones, UrsRtty) {
  // No ResumenCabrillo row is added for this contest.
  Concurso("URS RTTY", {{"Banda14", true}});
  Logs("rtty");
  EXPECT_TRUE(Calcula().empty());
  ComparaConEsperado("rtty");
}

TEST_F(CalculoPuntuaciones, ListaConUnDatoErroneoSeInformaYSeSalta) {
  Concurso("URS RTTY", {{"Banda14", true}});
  Logs("rtty");
  // The first log has month 13, day 45; the second has a frequency of 1408000.
  const std::vector<std::string> malas = {
      "START-OF-LOG: 3.0\r\nCALLSIGN: EA1BAD\r\nQSO: 14080 RY 2024-13-45 1000 EA1BAD EA6AA\r\nEND-OF-LOG:\r\n",
      "START-OF-LOG: 3.0\r\nCALLSIGN: EA1BIG\r\nQSO: 1408000 RY 2024-05-04 1000 EA1BIG EA6AA\r\nEND-OF-LOG:\r\n",
  };
  plataforma::EscribirLineas(carpeta + "/ListasCruzadas/AA1BAD.LOG", plataforma::PartirLineas(malas[0]));
  plataforma::EscribirLineas(carpeta + "/ListasCruzadas/AA2BIG.LOG", plataforma::PartirLineas(malas[1]));
  // AA3NADA is listed but no file is written for it. The three names go first, so they are
  // processed first and reported in this order.
  std::vector<std::string> cruzadas{"AA1BAD.LOG", "AA2BIG.LOG", "AA3NADA.LOG"};
  for (const std::string& n : edicion.Lista(ListaEdicion::Cruzadas)) cruzadas.push_back(n);
  edicion.Pon(ListaEdicion::Cruzadas, cruzadas);
  const std::vector<ListaNoPuntuada> no = Calcula();
  ASSERT_EQ(no.size(), 3u);
  EXPECT_EQ(no[0].Lista, "AA1BAD.LOG");
  // The reason names the first QSO line, the one with the bad date.
  EXPECT_NE(no[0].Motivo.find("QSO 1"), std::string::npos) << no[0].Motivo;
  EXPECT_EQ(no[1].Lista, "AA2BIG.LOG");
  EXPECT_EQ(no[2].Lista, "AA3NADA.LOG");
  // The other logs are scored all the same.
  ComparaConEsperado("rtty");
  EXPECT_EQ(progreso.PasoActual(), "FIN DE CÁLCULOS");
  const std::string texto = TextoListasNoPuntuadas(no);
  EXPECT_NE(texto.find("AA2BIG.LOG: "), std::string::npos);
}

// A fault in the worker that scores one log leaves that log unscored and
// named, and the others scored; memory running out ends the run in that
// log's turn, before any score file of the logs after it is written.
TEST_F(CalculoPuntuaciones, UnFalloEnElTrabajoDeUnaListaSeInformaYSeSalta) {
  Concurso("URS RTTY", {{"Banda14", true}});
  Logs("rtty");
  // A log of its own that the fault hits: its file would have a name of
  // its own.
  plataforma::EscribirLineas(carpeta + "/ListasCruzadas/AA1MAL.LOG",
                             {"START-OF-LOG: 3.0", "CALLSIGN: AA1MAL",
                              "QSO: 14080 RY 2024-05-04 1000 AA1MAL EA6AA", "END-OF-LOG:"});
  std::vector<std::string> cruzadas{"AA1MAL.LOG"};
  for (const std::string& n : edicion.Lista(ListaEdicion::Cruzadas)) cruzadas.push_back(n);
  edicion.Pon(ListaEdicion::Cruzadas, cruzadas);
  // The probe receives the stage and the log name. The throw stands for the worker failing on
  // AA1MAL, and the check asserts scoring only calls it in the Puntuacion stage.
  sonda = [](EtapaTrabajo etapa, const std::string& entrada) {
    EXPECT_EQ(etapa, EtapaTrabajo::Puntuacion);
    if (entrada == "AA1MAL.LOG") throw std::runtime_error("fallo de prueba");
  };
  const std::vector<ListaNoPuntuada> no = Calcula();
  ASSERT_EQ(no.size(), 1u);
  EXPECT_EQ(no[0].Lista, "AA1MAL.LOG");
  // The reason is the exception's message text unchanged.
  EXPECT_EQ(no[0].Motivo, "fallo de prueba");
  ComparaConEsperado("rtty");
  EXPECT_EQ(progreso.PasoActual(), "FIN DE CÁLCULOS");

  // The score files are cleared so the check below sees only what the second run writes.
  for (const std::string& n : plataforma::ListaFicheros(carpeta + "/ListasPuntuaciones"))
    plataforma::BorraFichero(carpeta + "/ListasPuntuaciones/" + n);
  sonda = [](EtapaTrabajo, const std::string& entrada) {
    // AA1MAL is first in the listing, so the ErrorMemoria below must stop the run before any later
    // log's file exists.
    if (entrada == "AA1MAL.LOG") throw std::bad_alloc();
  };
  EXPECT_THROW(Calcula(), ErrorMemoria);
  EXPECT_TRUE(plataforma::ListaFicheros(carpeta + "/ListasPuntuaciones").empty());
}

// After the run ListaQso holds what the last log that got as far as its QSO
// lines left there: its rows with their results, no rows when one of its
// lines could not be stored, and the earlier log's rows when the last log
// could not even be read.
TEST_F(CalculoPuntuaciones, ListaQsoQuedaComoLaDejaLaUltimaListaLeida) {
  Concurso("URS RTTY", {{"Banda14", true}});
  Log("AA1OK.LOG", {"START-OF-LOG: 3.0", "CALLSIGN: EA1OK", "QSO: 14080 RY 2024-05-04 1000 EA1OK EA6AA",
                    "QSO: 14080 RY 2024-05-04 1001 EA1OK EA6BB", "QSO: 14080 RY 2024-05-04 1002 EA1OK EA6AA",
                    "END-OF-LOG:"});
  // Written but not listed, so the first run scores only AA1OK. Its second QSO has the frequency
  // 1408000.
  plataforma::EscribirLineas(carpeta + "/ListasCruzadas/AA2BAD.LOG",
                             {"START-OF-LOG: 3.0", "CALLSIGN: EA2BAD", "QSO: 14080 RY 2024-05-04 1000 EA2BAD EA6AA",
                              "QSO: 1408000 RY 2024-05-04 1001 EA2BAD EA6BB", "END-OF-LOG:"});
  // The table is flattened column by column, each value prefixed with its column name. Two results
  // are equal only if every listed column of every row matches.
  auto tabla = [&] {
    std::vector<std::string> filas;
    const char* columnas[] = {"NumeroQso", "FechaQso",      "Banda",           "Modo", "Concursante",
                              "Indicativo", "Multiplicador", "PuntosRecibidos", "Dxcc", "DxccEstacionBase"};
    for (const char* c : columnas)
      for (const std::string& v : Columna(c)) filas.push_back(std::string(c) + "=" + v);
    return filas;
  };
  ASSERT_TRUE(Calcula().empty());
  const std::vector<std::string> buena = tabla();
  ASSERT_EQ(Columna("NumeroQso"), (std::vector<std::string>{"1", "2", "3"}));
  for (const std::string& v : Columna("Multiplicador")) EXPECT_NE(v, "<nulo>");

  // AA9FALTA has no file and fails to be read, so ListaQso keeps AA1OK's rows.
  edicion.Pon(ListaEdicion::Cruzadas, {"AA1OK.LOG", "AA9FALTA.LOG"});
  ASSERT_EQ(Calcula().size(), 1u);
  EXPECT_EQ(tabla(), buena);

  // AA2BAD comes last and its second QSO line fails, so the table ends up empty.
  edicion.Pon(ListaEdicion::Cruzadas, {"AA1OK.LOG", "AA2BAD.LOG"});
  const std::vector<ListaNoPuntuada> no = Calcula();
  ASSERT_EQ(no.size(), 1u);
  EXPECT_NE(no[0].Motivo.find("QSO 2"), std::string::npos) << no[0].Motivo;
  EXPECT_TRUE(tabla().empty());

  // With AA1OK last, its rows are restored.
  edicion.Pon(ListaEdicion::Cruzadas, {"AA2BAD.LOG", "AA1OK.LOG"});
  ASSERT_EQ(Calcula().size(), 1u);
  EXPECT_EQ(tabla(), buena);
}

TEST_F(CalculoPuntuaciones, CategoriasDeSprintAndalucia) {
  Concurso("SPRINT ANDALUCIA", {{"Banda14", true}});
  Especial("EA7CLB", "*", 10);
  const char* cabecera[] = {"START-OF-LOG: 3.0", "CATEGORY-OPERATOR: SINGLE-OP"};
  // There are three calls: the special-station call, another EA7 call and a non-EA call. The
  // category line is the fourth line of each score file.
  for (const char* propio : {"EA7CLB", "EA7XX", "DL1XX"})
    Log(std::string(propio) + ".LOG",
        {cabecera[0], std::string("CALLSIGN: ") + propio, cabecera[1],
         "QSO: 14000 CW 2024-05-04 1000 " + std::string(propio) + " EA1AA", "END-OF-LOG:"});
  EXPECT_TRUE(Calcula().empty());
  EXPECT_EQ(Puntuacion("EA7CLB.PTS").at(3), "CATEGORÍA: SINGLE-OP (Sección o Club)");
  EXPECT_EQ(Puntuacion("EA7XX.PTS").at(3), "CATEGORÍA: SINGLE-OP (EA7)");
  EXPECT_EQ(Puntuacion("DL1XX.PTS").at(3), "CATEGORÍA: SINGLE-OP (EA)");
}

TEST_F(CalculoPuntuaciones, SegoviaNombraElFicheroPorLaLista) {
  // Compare CamposPorBanda, where EA8BB.LOG gives EA8BB.PTS. Here the whole log name is kept and
  // .PTS appended.
  Concurso("SEGOVIA-QQ1TLM", {{"Banda14", true}});
  Log("qq1abc-2.log",
      {"START-OF-LOG: 3.0", "CALLSIGN: QQ1ABC", "QSO: 14000 CW 2024-05-04 1000 QQ1ABC EA1AA", "END-OF-LOG:"});
  EXPECT_TRUE(Calcula().empty());
  EXPECT_EQ(edicion.Lista(ListaEdicion::Puntuaciones), std::vector<std::string>{"qq1abc-2.log.PTS"});
  EXPECT_EQ(Puntuacion("qq1abc-2.log.PTS").at(1), "CONCURSANTE: qq1abc-2.log");
}

TEST_F(CalculoPuntuaciones, XylTestAnadeLasUltimasLetras) {
  Concurso("XYL TEST", {{"Banda14", true}});
  Resumen({{"LetrasEnviadas", true}, {"LetrasRecibidas", true}});
  // Each QSO carries sent then received letters. The line marked DUP00 carries ZOE, which must not
  // reach the category.
  Log("QQ1ABC.LOG",
      {"START-OF-LOG: 3.0", "CALLSIGN: QQ1ABC", "CATEGORY-OPERATOR: SINGLE-OP",
       "QSO: 14000 CW 2024-05-04 1000 QQ1ABC ANA EA1AA PEPA", "QSO: 14000 CW 2024-05-04 1001 QQ1ABC EVA EA1BB LOLA",
       "DUP00:QSO: 14000 CW 2024-05-04 1002 QQ1ABC ZOE EA1AA PEPA", "END-OF-LOG:"});
  Log("QQ2ABC.LOG", {"START-OF-LOG: 3.0", "CALLSIGN: QQ2ABC", "CATEGORY-OPERATOR: SINGLE-OP", "END-OF-LOG:"});
  EXPECT_TRUE(Calcula().empty());
  // EVA is the sent letters of the last unmarked QSO. QQ2ABC has no QSO and keeps only the
  // trailing space.
  EXPECT_EQ(Puntuacion("QQ1ABC.PTS").at(3), "CATEGORÍA: SINGLE-OP EVA");
  EXPECT_EQ(Puntuacion("QQ2ABC.PTS").at(3), "CATEGORÍA: SINGLE-OP ");
}

TEST_F(CalculoPuntuaciones, SprintDceExpedicionRecibeUnPunto) {
  Concurso("SPRINT DCE 1.0", {{"Banda14", true}, {"RecibirPuntos", true}});
  // The station-type group alone stays applicable, so CATEGORY-STATION is read.
  Resumen({{"PuntosEnviados", true}, {"PuntosRecibidos", true}}, "TipoEstacionNoAplicable");
  Log("QQ1ABC.LOG", {"START-OF-LOG: 3.0", "CALLSIGN: QQ1ABC", "CATEGORY-OPERATOR: SINGLE-OP",
                     "CATEGORY-STATION: EXPEDITION", "QSO: 14000 CW 2024-05-04 1000 QQ1ABC 5 EA1AA 7",
                     "QSO: 14000 CW 2024-05-04 1001 QQ1ABC 5 EA1BB 9", "END-OF-LOG:"});
  EXPECT_TRUE(Calcula().empty());
  EXPECT_EQ(Columna("LiteralEnviado"), (std::vector<std::string>{"5", "5"})) << "the sent points token";
  // The received tokens 7 and 9 are replaced by 1 each for the expedition.
  EXPECT_EQ(Columna("PuntosRecibidos"), (std::vector<std::string>{"1", "1"}));
  // The points are 1 + 1 = 2.
  EXPECT_EQ(Puntuacion("QQ1ABC.PTS").at(5), "14 MZ. :Puntos = 2, Multiplicadores = ");
}

TEST_F(CalculoPuntuaciones, PskTestTomaLasCifrasComoPais) {
  Concurso("AT WW PSK TEST", {{"Banda14", true}});
  Log("12AT1A.LOG", {"START-OF-LOG: 3.0", "CALLSIGN: 12AT1A", "CATEGORY-OPERATOR: SINGLE-OP",
                     "QSO: 14070 PS 2024-05-04 1000 12AT1A 49AT1B", "QSO: 14070 PS 2024-05-04 1001 12AT1A 33XY1C",
                     "QSO: 14070 PS 2024-05-04 1002 12AT1A EA1AA", "END-OF-LOG:"});
  EXPECT_TRUE(Calcula().empty());
  // Leading digits of the worked call become its Dxcc: 49AT1B gives 49, 33XY1C gives 33. EA1AA has
  // none, so its Dxcc is null.
  EXPECT_EQ(Columna("Dxcc"), (std::vector<std::string>{"49", "33", "<nulo>"}));
  EXPECT_EQ(Columna("Waz"), (std::vector<std::string>{"<nulo>", "<nulo>", "<nulo>"}));
  EXPECT_EQ(Columna("DxccEstacionBase"), (std::vector<std::string>{"12", "12", "12"}));
  EXPECT_EQ(Columna("PuntosRecibidos"), (std::vector<std::string>{"3", "1", "0"})) << "no country: not scored";
}

// No Concursos row is added for kNumero, so scoring throws instead of returning unscored logs.
TEST_F(CalculoPuntuaciones, ConcursoQueNoExiste) {
  Logs("rtty");
  EXPECT_THROW(Calcula(), ErrorPuntuacion);
}

}  // namespace
}  // namespace scoring
