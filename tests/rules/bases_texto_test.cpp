// The contest-rules text, built without a window: whole texts compared byte
// for byte with the expected files, and the pieces with a table of cases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plataforma/texto.h"
#include "rules/bases_concurso_texto.h"
#include "soporte/carpeta_temporal.h"

using namespace rules;

namespace {

// Writes each pair into p.columnas. A later pair for the same column wins, and columns not listed
// keep their values, so calling this after RstYNumero changes only the columns it names.
void PonColumnas(ResumenCabrillo& p, std::initializer_list<std::pair<Columna, int>> columnas) {
  for (auto [c, v] : columnas) p.columnas[c] = v;
}

// Only sets elements to true and never clears one, so repeated calls add to the elements already
// chosen.
void PonElementos(ResumenCabrillo& p, std::initializer_list<Elemento> elementos) {
  for (Elemento e : elementos) p.elementos[e] = true;
}

// Clears the not-applicable mode flag first, so that each listed mode is what counts. With an
// empty list only that flag changes; the FichaDeModo cases show this gives the "PH" token.
void PonModos(ResumenCabrillo& p, std::initializer_list<const char*> modos) {
  p.PonCategoria("ModoNoAplicable", false);
  for (const char* m : modos) p.PonCategoria(m, true);
}

// RST and serial number both ways at the columns the format window computes.
void RstYNumero(ResumenCabrillo& p) {
  // Both elements of each direction are set, so the ruler gets a sent part and a received part.
  PonElementos(p, {kRstEnviado, kNumeralEnviado, kRstRecibido, kNumeralRecibido});
  // The sent part runs from column 31 up to the blank before the worked call at 54. The received
  // part starts at 54, so the ruler's received label and the sample's received RST and number sit
  // at 68 and 72.
  PonColumnas(p, {{kMiIndicativo, 31}, {kMiRst, 45}, {kMiNumero, 49}, {kSuIndicativo, 54}, {kSuRst, 68},
                  {kSuNumero, 72}});
}

// RST and letters both ways.
void RstYLetras(ResumenCabrillo& p, int suIndicativo, int suRst, int susLetras) {
  // Unlike RstYNumero, the received columns come from the caller, because the letter cases place
  // the worked call at different columns (56 to 60).
  PonElementos(p, {kRstEnviado, kLetrasEnviadas, kRstRecibido, kLetrasRecibidas});
  PonColumnas(p, {{kMiIndicativo, 31}, {kMiRst, 45}, {kMisLetras, 49}, {kSuIndicativo, suIndicativo},
                  {kSuRst, suRst}, {kSusLetras, susLetras}});
}

// Mail and subject go on the profile, not on the outer data. Each case starts from the initial
// profile and edition 2024, and changes only what differs.
DatosBasesConcurso Datos(std::string nombre, std::string correo, std::string asunto,
                         std::vector<std::string> categorias = {"SINGLE-OP"}) {
  DatosBasesConcurso d;
  d.NombreConcurso = std::move(nombre);
  d.EdicionConcurso = "2024";
  d.perfil = PerfilInicial();  // SINGLE-OP, every other group not applicable
  d.perfil.EMailConcurso = std::move(correo);
  d.perfil.AsuntoConcurso = std::move(asunto);
  d.categoriasAdmitidas = std::move(categorias);
  return d;
}

// The data is a factory rather than a value, so each test gets a fresh copy it can change without
// touching the table.
struct CasoTexto {
  const char* fichero;
  std::function<DatosBasesConcurso()> datos;
};

// The table is built once, but each lambda builds its data again on every call. Other tests take
// entries 0 and 1 by index (the SSB sample and the four-element case), so those two must keep
// their places.
const std::vector<CasoTexto>& CasosTexto() {
  static const std::vector<CasoTexto> casos = {
      {"ejemplo.LST",
       [] {
         auto d = Datos("CONCURSO PRUEBA", "concurso@example.org", "CONCURSO PRUEBA $",
                        {"SINGLE-OP ALL SSB LOW ONE", "SINGLE-OP 20M SSB LOW ONE"});
         RstYNumero(d.perfil);
         PonModos(d.perfil, {"SSB"});
         d.perfil.PonCategoria("BandaNoAplicable", false);
         d.perfil.PonCategoria("ALL", true);
         d.perfil.PonCategoria("M20", true);
         d.perfil.PonCategoria("PotenciaNoAplicable", false);
         d.perfil.PonCategoria("Low", true);
         d.perfil.PonCategoria("TxNoAplicable", false);
         d.perfil.PonCategoria("One", true);
         d.perfil.PonCategoria("TimeNoAplicable", false);
         d.perfil.PonCategoria("Hours24", true);
         return d;
       }},
      {"cuatro_elementos.LST",
       [] {
         // No admitted categories and a 2025 edition, so the text is built only from the profile's
         // own category groups.
         auto d = Datos("CONCURSO COMPLETO", "listas@example.org", "LISTA CONCURSO", {});
         d.EdicionConcurso = "2025";
         d.perfil.PonCategoria("SingleOp", false);
         d.perfil.PonCategoria("MultiOp", true);
         PonModos(d.perfil, {"RTTY"});
         d.perfil.PonCategoria("ModoNoAplicable", true);  // the token still follows RTTY
         // Indexes 0 to 7 set every element, which a later test describes as all four elements
         // both ways.
         for (std::size_t e = 0; e < 8; ++e) d.perfil.elementos[e] = true;
         // The received locator at 98 runs past column 100. NadaMasAllaDeLaColumna100 checks that
         // it is cut there.
         PonColumnas(d.perfil, {{kMiIndicativo, 31}, {kMiRst, 45}, {kMiNumero, 49}, {kMisLetras, 54},
                                {kMiLocator, 61}, {kSuIndicativo, 68}, {kSuRst, 82}, {kSuNumero, 86},
                                {kSusLetras, 91}, {kSuLocator, 98}});
         return d;
       }},
      {"segovia.LST",
       [] {
         // A subject that is only "$" becomes just "Indicativo", as the AsuntoConIndicativo cases
         // show.
         auto d = Datos("SEGOVIA-QQ1TLM", "segovia@example.org", "$", {"SINGLE-OP", "MULTI-OP"});
         PonElementos(d.perfil, {kRstEnviado, kLocatorEnviado, kRstRecibido, kLocatorRecibido});
         PonColumnas(d.perfil, {{kMiIndicativo, 31}, {kMiRst, 45}, {kMiLocator, 49}, {kSuIndicativo, 56},
                                {kSuRst, 70}, {kSuLocator, 74}});
         PonModos(d.perfil, {"SSB", "CW"});
         return d;
       }},
      {"urs_rtty.LST",
       [] {
         // The "$" sits in the middle of the subject pattern. Only the first "$" is replaced, as
         // the AsuntoConIndicativo cases show.
         auto d = Datos("URS RTTY", "urs@example.org", "URS $ RTTY", {"SINGLE-OP ALL RTTY", "MULTI-OP ALL RTTY"});
         RstYNumero(d.perfil);
         PonModos(d.perfil, {"RTTY"});
         return d;
       }},
      {"comarcas.LST",
       [] {
         auto d = Datos("COMARCAS CATALANAS", "comarcas@example.org", "COMARCAS $", {"SINGLE-OP", "MULTI-OP"});
         // Number sent but letters received, so the two parts of the ruler and sample differ in
         // content.
         PonElementos(d.perfil, {kRstEnviado, kNumeralEnviado, kRstRecibido, kLetrasRecibidas});
         PonColumnas(d.perfil, {{kMiIndicativo, 31}, {kMiRst, 45}, {kMiNumero, 49}, {kSuIndicativo, 54},
                                {kSuRst, 68}, {kSusLetras, 72}});
         PonModos(d.perfil, {"CW", "MIXED"});
         return d;
       }},
      {"die.LST",
       [] {
         auto d = Datos("CONCURSO DIE", "die@example.org", "DIE-$",
                        {"ISLA-RESIDENTE", "ISLA-EXPEDICION", "FARO", "GENERAL-PENINSULAR", "GENERAL-NO-EA", "SWL",
                         "CHECKLOG"});
         // Worked call at 58, received RST at 72 and received letters at 76.
         RstYLetras(d.perfil, 58, 72, 76);
         PonModos(d.perfil, {"SSB"});
         return d;
       }},
      {"vge.LST",
       [] {
         // Of "$ $" only the first "$" is replaced, leaving the second in the example subject. No
         // mode is set, so the mode-not-applicable flag from the initial profile stays.
         auto d = Datos("VGE SPRINT", "vge@example.org", "$ $", {"VG-MONO-LP", "VG-MONO-QRP"});
         RstYLetras(d.perfil, 57, 71, 75);
         return d;
       }},
      {"dce.LST",
       [] {
         auto d = Datos("SPRINT DCE 1.0", "dce@example.org", "DCE $");
         RstYLetras(d.perfil, 60, 74, 78);
         // The only case that sets MisPuntos and SusPuntos, so its expected file is the one that
         // covers them.
         d.perfil.MisPuntos = 57;
         d.perfil.SusPuntos = 86;
         return d;
       }},
      {"diploma.LST",
       [] {
         auto d = Datos("ZEDAZIV OZIRUDUZ UV ERAZUDOZO", "diploma@example.org", "DIPLOMA $");
         RstYLetras(d.perfil, 56, 70, 74);
         return d;
       }},
      {"naranja_cw.LST",
       [] {
         // The mode is MIXED, yet the FichaDeModo cases show that a name containing "NARANJA CW"
         // gives the sample the "CW" token.
         auto d = Datos("NARANJA CW", "naranja@example.org", "NARANJA $");
         PonElementos(d.perfil, {kRstEnviado, kNumeralEnviado, kRstRecibido, kLetrasRecibidas});
         PonColumnas(d.perfil, {{kMiIndicativo, 31}, {kMiRst, 45}, {kMiNumero, 49}, {kSuIndicativo, 54},
                                {kSuRst, 68}, {kSusLetras, 72}});
         PonModos(d.perfil, {"MIXED"});
         return d;
       }},
      {"naranja_psk63.LST",
       [] {
         // The mode is CW, yet a name containing "NARANJA PSK63" gives the "PS" token, per
         // FichaDeModo.
         auto d = Datos("TROFEO NARANJA PSK63", "naranja@example.org", "NARANJA $");
         PonElementos(d.perfil, {kRstEnviado, kNumeralEnviado, kRstRecibido, kLetrasRecibidas});
         PonColumnas(d.perfil, {{kMiIndicativo, 31}, {kMiRst, 45}, {kMiNumero, 49}, {kSuIndicativo, 54},
                                {kSuRst, 68}, {kSusLetras, 72}});
         PonModos(d.perfil, {"CW"});
         return d;
       }},
  };
  return casos;
}

// Uses EXPECT rather than ASSERT because the function returns a value. A missing file is reported
// with its name, and the comparison then fails against whatever bytes holds, which starts empty.
std::string Esperado(const std::string& fichero) {
  std::string bytes;
  EXPECT_TRUE(plataforma::LeerBytes(std::string(TROVALIS_DATOS_PRUEBA) + "/rules/bases/" + fichero, bytes))
      << fichero;
  return bytes;
}

// The first differing line, for a readable failure.
std::string PrimeraDiferencia(const std::string& obtenido, const std::string& esperado) {
  // Walks to the end of the longer text. A missing line shows as "<fin>", so a text that is one
  // line short points to where it ends.
  auto a = plataforma::PartirLineas(obtenido);
  auto b = plataforma::PartirLineas(esperado);
  // Line numbers in the message are 1-based: i + 1.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    std::string x = i < a.size() ? a[i] : "<fin>";
    std::string y = i < b.size() ? b[i] : "<fin>";
    if (x != y) return "línea " + std::to_string(i + 1) + ":\n  obtenida [" + x + "]\n  esperada [" + y + "]";
  }
  // Reached when every split line matches, so the bytes differ only in the line endings.
  return "mismas líneas, distintos finales de línea";
}

}  // namespace

// Each case writes into a fresh temporary folder. The BasesConcurso subfolder is created first
// because writing fails without it (SinCarpetaDeBasesNoSeEscribe). An empty string from
// EscribeBasesConcurso means success.
TEST(TextoBases, CadaCasoSaleByteAByteComoElFicheroEsperado) {
  for (const CasoTexto& caso : CasosTexto()) {
    SCOPED_TRACE(caso.fichero);
    soporte::CarpetaTemporal carpeta;
    carpeta.CreaCarpeta("BasesConcurso");
    ASSERT_EQ(EscribeBasesConcurso(carpeta.Ruta(), GeneraBasesConcurso(caso.datos())), "");
    const std::string obtenido = carpeta.LeeBytes("BasesConcurso/FicheroBasesConcurso.LST");
    const std::string esperado = Esperado(caso.fichero);
    // Compared with == under EXPECT_TRUE rather than EXPECT_EQ, so a failure prints only the first
    // differing line instead of both whole texts.
    EXPECT_TRUE(obtenido == esperado) << PrimeraDiferencia(obtenido, esperado);
    // Every line ends with CR LF and the text with an empty line.
    EXPECT_TRUE(obtenido.ends_with("\r\n\r\n"));
    // A "\n\n" would appear if any line ended in a bare LF before another line end.
    EXPECT_EQ(obtenido.find("\n\n"), std::string::npos);
  }
}

// Each text must hold the exact ruler line somewhere, followed directly by the sample QSO line and
// the tens and units rows.
TEST(TextoBases, LineaDeEjemploReglaYFilasDeNumeros) {
  for (const CasoTexto& caso : CasosTexto()) {
    SCOPED_TRACE(caso.fichero);
    DatosBasesConcurso d = caso.datos();
    std::vector<std::string> l = GeneraBasesConcurso(d);
    const std::string regla = ReglaColumnas(d);
    // The ruler is followed by the sample line and the two rows, all found
    // together in the text.
    auto it = std::find(l.begin(), l.end(), regla);
    ASSERT_NE(it, l.end());
    // Guards it[1] to it[3]: the ruler and at least three more lines must remain.
    ASSERT_GE(l.end() - it, 4);
    // The sample is always 100 characters, whatever the ruler's width, while the two rows of
    // numbers follow the ruler's width.
    EXPECT_EQ(it[1].size(), 100u);
    EXPECT_TRUE(it[1].starts_with("QSO:  3500 "));
    EXPECT_LE(regla.size(), 100u);
    EXPECT_EQ(it[2].size(), regla.size());
    EXPECT_EQ(it[3].size(), regla.size());
    // The ruler neither starts nor ends with a blank, so its width is exactly what the rows of
    // numbers repeat.
    EXPECT_NE(regla.front(), ' ');
    EXPECT_NE(regla.back(), ' ');
  }
}

// When printed, the sample lines of the text keep their columns; the rest
// is prose that may wrap. Read from the lines themselves, so that the text
// read back from its file classes the same.
TEST(TextoBases, LineasDeColumnasYDeProsa) {
  struct Caso {
    const char* linea;
    bool columnas;
  };
  // The table fixes the classification by example. "X-QSO:" counts as columns while "Qso:" and
  // bare "-" or ":" do not, and header lines ending in ":" and ".- " list items count as prose.
  const Caso casos[] = {
      {"---- Banda Md --fecha--- hora -----Info. enviada---- -----Info. recibida-----", true},
      {"QSO:  3500 PH 2009-12-30 1648 QQ0QQ         59x 0001 QQ5WBX        59x 0001", true},
      {"0000000001111111111222", true},
      {"1234567890123456789012", true},
      {"START-OF-LOG: 3.0", true},
      {"CATEGORY-OPERATOR: SINGLE-OP", true},
      {"CONTEST: CONCURSO PRUEBA 2024", true},
      {"X-QSO: 3500", true},
      {".- Nombre del fichero adjunto: Indicativo.LOG (Exclusivamente eso y no se utilizarán compresores de ningún "
       "tipo)",
       false},
      {".- Asunto: LISTA Indicativo (Esclusivamente  el INDICATIVO de la estación sin comentarios de ningún tipo)",
       false},
      {"EJEMPLO Cabecera FORMATO CABRILLO 2.0:", false},
      {"Categorías en FICHERO CABRILLO:", false},
      {".- SINGLE-OP", false},
      {"", false},
      {"  12", false},
      {"-", false},
      {":", false},
      {"Qso: 3500", false},
  };
  // The line is printed in brackets, so blanks at either end, as in "  12", show in a failure.
  for (const Caso& c : casos) EXPECT_EQ(c.columnas, EsLineaDeColumnas(c.linea)) << "[" << c.linea << "]";
  // In every whole text, the block of the QSO line's layout is columns.
  for (const CasoTexto& caso : CasosTexto()) {
    SCOPED_TRACE(caso.fichero);
    const std::vector<std::string> l = GeneraBasesConcurso(caso.datos());
    // A second call to caso.datos() gives data equal to the first, so the ruler found is the one
    // generated for l.
    const auto regla = std::find(l.begin(), l.end(), ReglaColumnas(caso.datos()));
    ASSERT_GE(l.end() - regla, 4);
    // The ruler, the sample and both rows of numbers are all column lines.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(EsLineaDeColumnas(regla[i])) << regla[i];
    EXPECT_TRUE(EsLineaDeColumnas("START-OF-LOG: 2.0"));
    // The fourth line of every text is expected to be prose.
    EXPECT_FALSE(EsLineaDeColumnas(l[3])) << l[3];
  }
}

TEST(TextoBases, EjemploConRstYNumeroEnSsb) {
  // Entry 0 is the SSB sample with RST and number both ways.
  DatosBasesConcurso d = CasosTexto()[0].datos();
  EXPECT_EQ(ReglaColumnas(d), "---- Banda Md --fecha--- hora -----Info. enviada---- -----Info. recibida-----");
  const std::string linea = LineaQsoEjemplo(d);
  EXPECT_TRUE(linea.starts_with("QSO:  3500 PH 2009-12-30 1648 QQ0QQ         59x 0001 QQ5WBX        59x 0001"));
  EXPECT_EQ(linea.size(), 100u);
  EXPECT_EQ(linea.find_last_not_of(' '), 74u);  // "0001" ends in column 75
  // Each column n gives its tens digit, so columns 1 to 9 show '0', 10 to 19 show '1', and column
  // 77 shows '7'. FilaUnidades gives n mod 10, so column 10 shows '0'.
  EXPECT_EQ(FilaDecenas(77), "00000000011111111112222222222333333333344444444445555555555666666666677777777");
  EXPECT_EQ(FilaUnidades(77), "12345678901234567890123456789012345678901234567890123456789012345678901234567");
}

TEST(TextoBases, NadaMasAllaDeLaColumna100) {
  // Entry 1 sets every element, with the worked call at 68 and the received locator at 98.
  DatosBasesConcurso d = CasosTexto()[1].datos();  // all four elements both ways
  const std::string regla = ReglaColumnas(d);
  EXPECT_EQ(regla.size(), 100u);
  // The received label fills columns 79 to 92 (index 78, length 14). The eight hyphens from index
  // 92 fill columns 93 to 100 and stop there.
  EXPECT_EQ(regla.substr(78, 14), "Info. recibida");
  EXPECT_EQ(regla.substr(92), "--------");
  const std::string linea = LineaQsoEjemplo(d);
  EXPECT_EQ(linea.size(), 100u);
  EXPECT_EQ(linea.substr(97), "IN7");  // the received locator is cut at column 100
  // Column 100 has tens 10, written by its last digit '0', and units 0.
  EXPECT_EQ(FilaDecenas(100).back(), '0');
  EXPECT_EQ(FilaUnidades(100).back(), '0');
  // A width past 100 is capped at 100.
  EXPECT_EQ(FilaDecenas(150).size(), 100u);
}

TEST(TextoBases, ColumnasFueraDeLaLineaNoSeEscriben) {
  // Columns typed by hand, or a row that holds no column: what starts outside
  // columns 1 to 100 is left out, what runs past 100 is cut.
  const std::string cabecera = "---- Banda Md --fecha--- hora ";
  struct Caso {
    const char* que;
    std::initializer_list<std::pair<Columna, int>> columnas;
    std::string regla;
  };
  // In the first two cases kMiIndicativo keeps 31 from RstYNumero. With no usable received column,
  // only "Info. enviada" follows the header, with no hyphens and no received label.
  const Caso casos[] = {
      {"sin columnas", {{kSuIndicativo, 0}, {kMiRst, 0}, {kMiNumero, 0}, {kSuRst, 0}, {kSuNumero, 0}},
       cabecera + "Info. enviada"},
      {"negativas", {{kSuIndicativo, -20}, {kMiRst, -3}, {kMiNumero, -1}, {kSuRst, -9}, {kSuNumero, -2}},
       cabecera + "Info. enviada"},
      // N = (101 - 31 - 13) / 2 = 28.5, to 28; column 100 is the blank
      // before the worked call, which has no place in the line.
      {"pasada la 100", {{kSuIndicativo, 101}, {kMiRst, 200}, {kMiNumero, 150}, {kSuRst, 115}, {kSuNumero, 119}},
       cabecera + std::string(28, '-') + "Info. enviada" + std::string(28, '-')},
      // The received hyphens from the worked call (40) on cover the end of
      // the sent label.
      {"etiqueta enviada mas ancha que su parte", {{kSuIndicativo, 40}, {kSuRst, 54}, {kSuNumero, 58}},
       cabecera + "Info. env-----Info. recibida-----"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    DatosBasesConcurso d = Datos("CONCURSO PRUEBA", "a@b.c", "$");
    RstYNumero(d.perfil);
    // Applied after RstYNumero, so only the listed columns change.
    PonColumnas(d.perfil, c.columnas);
    EXPECT_EQ(ReglaColumnas(d), c.regla);
    const std::string linea = LineaQsoEjemplo(d);
    EXPECT_EQ(linea.size(), 100u);
    // Whatever the ruler does, the sample keeps its start and its 100 columns.
    EXPECT_TRUE(linea.starts_with("QSO:  3500 PH 2009-12-30 1648 QQ0QQ    "));
  }
}

TEST(TextoBases, SinElementoRecibidoLaEtiquetaEmpiezaEnElIndicativoTrabajado) {
  // Only the sent RST is set, so nothing received is shown.
  DatosBasesConcurso d = Datos("CONCURSO PRUEBA", "a@b.c", "$");
  PonElementos(d.perfil, {kRstEnviado});
  PonColumnas(d.perfil, {{kMiIndicativo, 31}, {kMiRst, 45}, {kSuIndicativo, 49}});
  // N = (49 - 31 - 13) / 2 = 2.5, to 2.
  EXPECT_EQ(ReglaColumnas(d), "---- Banda Md --fecha--- hora --Info. enviada-- Info. recibida");
  // Index 44 is column 45: the sent RST, then the worked call at column 49.
  EXPECT_EQ(LineaQsoEjemplo(d).substr(44, 11), "59x QQ5WBX ");
}

TEST(TextoBases, MitadesAlParMasCercano) {
  // Ties go to the even neighbour: 1 gives 0 (0.5), 3 gives 2 (1.5), 5 gives 2 (2.5), 13 gives 6
  // (6.5), -3 gives -2 (-1.5), -5 gives -2 (-2.5).
  const std::pair<int, int> casos[] = {{0, 0},   {1, 0},   {2, 1},   {3, 2},  {5, 2},   {7, 4},
                                       {10, 5},  {13, 6},  {-1, 0},  {-2, -1}, {-3, -2}, {-5, -2}};
  for (auto [valor, mitad] : casos) EXPECT_EQ(MitadRedondeada(valor), mitad) << valor;
  // The sent label at columns 31 and 33 for worked calls at 45 and 47.
  for (auto [suIndicativo, columna] : {std::pair{45, 31}, std::pair{47, 33}}) {
    DatosBasesConcurso d = Datos("CONCURSO PRUEBA", "a@b.c", "$");
    RstYNumero(d.perfil);
    PonColumnas(d.perfil, {{kSuIndicativo, suIndicativo}});
    // find gives a 0-based index, hence column - 1.
    EXPECT_EQ(ReglaColumnas(d).find("Info. enviada"), static_cast<std::size_t>(columna - 1)) << suIndicativo;
  }
}

TEST(TextoBases, AsuntoConIndicativo) {
  // Only the first "$" becomes "Indicativo". A pattern with no "$" or an empty one comes back
  // unchanged.
  const std::pair<const char*, const char*> casos[] = {
      {"$", "Indicativo"},
      {"CONCURSO $", "CONCURSO Indicativo"},
      {"$-LOG-$", "Indicativo-LOG-$"},
      {"SIN DOLAR", "SIN DOLAR"},
      {"", ""},
  };
  for (auto [patron, asunto] : casos) EXPECT_EQ(AsuntoEjemplo(patron), asunto) << patron;
}

TEST(TextoBases, FichaDeModo) {
  struct Caso {
    const char* nombre;
    std::initializer_list<const char*> modos;
    const char* ficha;
  };
  // With no mode or FM the token is "PH". RTTY gives "PS". CW wins over RTTY. CW together with
  // MIXED gives "PH". The NARANJA names set the token from the name, but only in upper case.
  const Caso casos[] = {
      {"CONCURSO", {}, "PH"},
      {"CONCURSO", {"FM"}, "PH"},
      {"CONCURSO", {"RTTY"}, "PS"},
      {"CONCURSO", {"CW"}, "CW"},
      {"CONCURSO", {"RTTY", "CW"}, "CW"},
      {"CONCURSO", {"CW", "MIXED"}, "PH"},
      {"CONCURSO NARANJA CW", {"MIXED"}, "CW"},
      {"CONCURSO NARANJA PSK63", {"CW"}, "PS"},
      {"CONCURSO naranja cw", {"RTTY"}, "PS"},  // the name tests keep the case
  };
  for (const Caso& c : casos) {
    DatosBasesConcurso d = Datos(c.nombre, "a@b.c", "$");
    PonModos(d.perfil, c.modos);
    // The token sits at index 11, columns 12 and 13 of the sample.
    EXPECT_EQ(LineaQsoEjemplo(d).substr(11, 2), c.ficha) << c.nombre;
  }
}

TEST(TextoBases, LosNombresSeComparanEnterosYConMayusculas) {
  // Each name is close to "URS RTTY" but not equal to it (trailing blank, lower case, a prefix,
  // mixed case). Each still lists the given categories, CHECKLOG included, with no ".- SINGLE-OP
  // 80M" line.
  for (const char* nombre : {"URS RTTY ", "urs rtty", "XURS RTTY", "Urs Rtty"}) {
    DatosBasesConcurso d = Datos(nombre, "a@b.c", "$", {"SINGLE-OP", "CHECKLOG"});
    std::vector<std::string> l = GeneraBasesConcurso(d);
    EXPECT_NE(std::find(l.begin(), l.end(), "Categorías en FICHERO CABRILLO:"), l.end()) << nombre;
    EXPECT_NE(std::find(l.begin(), l.end(), ".- CHECKLOG"), l.end()) << nombre;
    EXPECT_EQ(std::find(l.begin(), l.end(), ".- SINGLE-OP 80M"), l.end()) << nombre;
  }
}

TEST(TextoBases, CabeceraTresSoloConLasCategoriasQueTienenValor) {
  // No admitted categories and, after clearing SingleOp, no operator value, so no CATEGORY line
  // has anything to show.
  DatosBasesConcurso d = Datos("CONCURSO", "a@b.c", "$", {});
  d.perfil.PonCategoria("SingleOp", false);  // no operator value either
  std::vector<std::string> l = GeneraBasesConcurso(d);
  auto inicio = std::find(l.begin(), l.end(), "START-OF-LOG: 3.0");
  ASSERT_NE(inicio, l.end());
  // With no category lines, CALLSIGN comes two lines after START-OF-LOG and CLAIMED-SCORE directly
  // follows it.
  EXPECT_EQ(inicio[2], "CALLSIGN: QQ0QQ");
  EXPECT_EQ(inicio[3], "CLAIMED-SCORE: xxxxxx");
  // The 2.0 sample keeps its bare lines.
  EXPECT_NE(std::find(l.begin(), l.end(), "CATEGORY: "), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "CATEGORY-ASSISTED: "), l.end());
}

TEST(TextoBases, SinCarpetaDeBasesNoSeEscribe) {
  soporte::CarpetaTemporal carpeta;
  // The temporary folder has no BasesConcurso subfolder, so writing fails with a non-empty
  // message. An empty path fails too, and reading the missing file returns false.
  EXPECT_NE(EscribeBasesConcurso(carpeta.Ruta(), {"x"}), "");
  EXPECT_NE(EscribeBasesConcurso("", {"x"}), "");
  std::vector<std::string> lineas;
  EXPECT_FALSE(LeeBasesConcurso(carpeta.Ruta(), lineas));
}

TEST(TextoBases, LaCarpetaYElFicheroSeEncuentranSinMirarMayusculas) {
  soporte::CarpetaTemporal carpeta;
  // Folder and file exist only in lower case.
  carpeta.CreaCarpeta("basesconcurso");
  carpeta.EscribeBytes("basesconcurso/ficherobasesconcurso.lst", "viejo\r\n");
  // Writing replaces the old content rather than adding to it.
  ASSERT_EQ(EscribeBasesConcurso(carpeta.Ruta(), {"", "nuevo", ""}), "");
  // Each line, empty ones included, is followed by CR LF: three lines give "\r\n", "nuevo\r\n",
  // "\r\n".
  EXPECT_EQ(carpeta.LeeBytes("basesconcurso/ficherobasesconcurso.lst"), "\r\nnuevo\r\n\r\n");
  std::vector<std::string> lineas;
  // A trailing "/" on the folder is accepted, and the three lines read back as written, both empty
  // ones kept.
  ASSERT_TRUE(LeeBasesConcurso(carpeta.Ruta() + "/", lineas));
  EXPECT_EQ(lineas, (std::vector<std::string>{"", "nuevo", ""}));
}
