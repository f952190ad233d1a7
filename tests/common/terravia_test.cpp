// The countries database built from a country file: a small file written by
// the test, and the file installed by Debian's hamradio-files package.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/paises.h"
#include "common/terravia.h"
#include "soporte/ficheros.h"

namespace {

namespace fs = std::filesystem;

const char* const kFicheroDebian = "/usr/share/hamradio-files/cty.dat";

class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    std::string plantilla = (fs::temp_directory_path() / "terravia-XXXXXX").string();
    ruta_ = mkdtemp(plantilla.data());
  }
  ~CarpetaTemporal() {
    std::error_code ec;
    fs::remove_all(ruta_, ec);
  }
  std::string Ruta(const std::string& nombre) const { return (fs::path(ruta_) / nombre).string(); }
  std::string Escribe(const std::string& nombre, const std::string& texto) const {
    std::ofstream(Ruta(nombre), std::ios::binary) << texto;
    return Ruta(nombre);
  }

 private:
  std::string ruta_;
};

// Every row of a query, its columns joined by "|".
std::vector<std::string> Filas(const std::string& ruta, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> r;
  EXPECT_EQ(sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    std::string fila;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      if (i) fila += "|";
      const unsigned char* t = sqlite3_column_text(st, i);
      fila += t ? reinterpret_cast<const char*>(t) : "NULL";
    }
    r.push_back(fila);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return r;
}

std::string Pais(const TablasPaises& p, const std::string& llamada) {
  std::string dxcc = "?", waz = "?", continente = "?";
  ObtienePaisZonaContinente(p, llamada, dxcc, waz, continente);
  return dxcc + " " + waz + " " + continente;
}

// QA and QB are country QA; QA8 and QB8 the country QA8. QA4 and QB4 are its
// call area 4 in zone 14, QA4Y a part of it in zone 23 and Asia; QA6/QB6
// form a non-DXCC entity of QA in Africa; QA3 and QB3 disagree (a tie).
const char* const kFicheroPrueba =
    "Land One:                 05:  08:  EU:   40.00:     3.00:    -1.0:  QA:\r\n"
    "    QA,QB,QA4(14),QA4Y(23){AS}[30],=QA1XYZ(10),QB4(14),QA9<10.0/10.0>,\r\n"
    "    QA7~1~[9],QA3(3),QB3,3Q,3Q2(9);\r\n"
    "Land Eight:               33:  36:  AF:   28.00:    15.00:     0.0:  QA8:\n"
    "    QA8,QB8;\n"
    "Island Part:              05:  08:  AF:   28.00:    15.00:     0.0:  *QA6:\n"
    "    QA6,QB6;\n"
    "Odd Land:                 12:  12:  SA:    0.00:     0.00:     0.0:  3D2/c:\n"
    "    =3D2C;\n";

TEST(CreaTerravia, TraduceElFicheroDePaises) {
  CarpetaTemporal carpeta;
  const std::string cty = carpeta.Escribe("cty.dat", kFicheroPrueba);
  const std::string salida = carpeta.Ruta("Terravia");
  ResumenTerravia r = CreaTerravia(cty, salida);
  EXPECT_EQ(r.Paises, 3u);

  EXPECT_EQ(Filas(salida, "SELECT Dxcc, Waz, Continente FROM Dxcc ORDER BY rowid"),
            (std::vector<std::string>{"QA|05|EU", "QA8|33|AF", "3D2/C|12|SA"}));
  // Marks stripped; aliases that a shorter alias of the same country
  // already gives left out.
  EXPECT_EQ(Filas(salida, "SELECT Prefijo, Dxcc FROM Prefijos ORDER BY rowid"),
            (std::vector<std::string>{"3Q|QA", "QA|QA", "QA8|QA8", "QB|QA", "QB8|QA8"}));
  // The full call with its own zone first, then the narrower call area; in
  // the tie of QA3 and QB3 the first alias decides; a block that begins with
  // a digit defines no call area.
  EXPECT_EQ(Filas(salida, "SELECT Dxcc, Prefijo, Waz, Continente FROM Regiones ORDER BY rowid"),
            (std::vector<std::string>{"QA|QA1XYZ|10|EU", "QA|QA4Y*|23|AS", "QA|QA3*|03|EU", "QA|QA4*|14|EU",
                                      "QA|QA6*|05|AF"}));
  EXPECT_EQ(r.Prefijos, 5u);
  EXPECT_EQ(r.Regiones, 5u);

  auto paises = TablasPaises::Abre(salida);
  EXPECT_EQ(Pais(*paises, "QB4ABC"), "QA 14 EU");
  EXPECT_EQ(Pais(*paises, "QA4YAB"), "QA 23 AS");
  EXPECT_EQ(Pais(*paises, "QB4YAB"), "QA 23 AS");
  EXPECT_EQ(Pais(*paises, "QB6AB"), "QA 05 AF");
  EXPECT_EQ(Pais(*paises, "QA3AB"), "QA 03 EU");
  EXPECT_EQ(Pais(*paises, "QA1XYZ"), "QA 10 EU");  // the full call's own zone
  EXPECT_EQ(Pais(*paises, "QA1XYY"), "QA 05 EU");
  EXPECT_EQ(Pais(*paises, "QB8AB"), "QA8 33 AF");
  EXPECT_EQ(Pais(*paises, "qb8ab"), "QA8 33 AF");
}

TEST(CreaTerravia, NuncaSobrescribe) {
  CarpetaTemporal carpeta;
  const std::string cty = carpeta.Escribe("cty.dat", kFicheroPrueba);
  const std::string existente = carpeta.Escribe("terravia", "no tocar");
  EXPECT_THROW(CreaTerravia(cty, carpeta.Ruta("Terravia")), ErrorPaises);
  EXPECT_THROW(CreaTerravia(cty, existente), ErrorPaises);
  EXPECT_FALSE(fs::exists(carpeta.Ruta("Terravia")));
  const std::string contenido = soporte::LeeFichero(existente);
  EXPECT_EQ(contenido, "no tocar");
}

TEST(CreaTerravia, UnFicheroMalFormadoNoDejaNada) {
  CarpetaTemporal carpeta;
  const std::string salida = carpeta.Ruta("Terravia");
  const char* const malos[] = {
      "",                                                         // no entity
      "Land One: 05: 08: EU: 40.00: 3.00: -1.0: QA:\n QA,QB\n",  // no ";"
      "Land One: 05: 08: EU: 40.00: 3.00: QA:\n QA;\n",          // a header field missing
      "Land One: 5X: 08: EU: 40.00: 3.00: -1.0: QA:\n QA;\n",    // zone not a number
      "Land One: 05: 08: XX: 40.00: 3.00: -1.0: QA:\n QA;\n",    // unknown continent
      "Land One: 05: 08: EU: 40.00: 3.00: -1.0: QA:\n QA(14;\n", // mark not closed
  };
  for (const char* malo : malos) {
    const std::string cty = carpeta.Escribe("cty.dat", malo);
    EXPECT_THROW(CreaTerravia(cty, salida), ErrorPaises) << malo;
    EXPECT_FALSE(fs::exists(salida)) << malo;
  }
  EXPECT_THROW(CreaTerravia(carpeta.Ruta("no-existe.dat"), salida), ErrorPaises);
  EXPECT_FALSE(fs::exists(salida));
}

// The database built from the installed country file. Only stable facts are
// checked, so that a newer file from Debian still passes.
class TerraviaReal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    carpeta_ = new CarpetaTemporal();
    if (!fs::exists(kFicheroDebian)) return;
    CreaTerravia(kFicheroDebian, carpeta_->Ruta("Terravia"));
    paises_ = TablasPaises::Abre(carpeta_->Ruta("Terravia")).release();
  }
  static void TearDownTestSuite() {
    delete paises_;
    paises_ = nullptr;
    delete carpeta_;
    carpeta_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(paises_, nullptr) << "Falta " << kFicheroDebian << " (paquete hamradio-files)";
  }
  static CarpetaTemporal* carpeta_;
  static TablasPaises* paises_;
};
CarpetaTemporal* TerraviaReal::carpeta_ = nullptr;
TablasPaises* TerraviaReal::paises_ = nullptr;

TEST_F(TerraviaReal, PaisZonaYContinente) {
  const std::pair<const char*, const char*> casos[] = {
      {"EA4ABC", "EA 14 EU"},
      {"EA8XYZ", "EA8 33 AF"},
      {"K6ABC", "K 03 NA"},       // call-area zone of the United States
      {"W1AW", "K 05 NA"},
      {"RA0YAB", "UA9 23 AS"},    // call area 0 with Y: zone 23
      {"RA0FAB", "UA9 19 AS"},    // call area 0 with F: zone 19
      {"UA9ABC", "UA9 17 AS"},
      {"UA3ABC", "UA 16 EU"},
      {"CT3AB", "CT3 33 AF"},
      {"VE3ABC", "VE 04 NA"},
      {"DL1ABC", "DL 14 EU"},
      {"EA8/DL1ABC/P", "EA8 33 AF"},  // portable in the Canaries
      {"DL1ABC/P", "DL 14 EU"},
      {"JA1XYZ", "JA 25 AS"},
      {"VK2ABC", "VK 30 OC"},
      {"ZL1ABC", "ZL 32 OC"},
      {"LU1ABC", "LU 13 SA"},
      {"PY1ABC", "PY 11 SA"},
      {"ZS6ABC", "ZS 38 AF"},
      {"TA1ABC", "TA 20 EU"},     // European Turkey
      {"TA2ABC", "TA 20 AS"},
      {"IT9ABC", "I 15 EU"},      // Sicily counts as Italy
      {"AF7DQ", "KL 01 NA"},      // a full call of the file: lives in Alaska
      {"KG4BIG", "K 04 NA"},      // a full call of the file: not Guantanamo
      {"KG4AA", "KG4 08 NA"},
      {"VE7ABC", "VE 03 NA"},
      {"", "  "},
  };
  for (const auto& [llamada, esperado] : casos) EXPECT_EQ(Pais(*paises_, llamada), esperado) << llamada;
}

TEST_F(TerraviaReal, PrefijoYDistrito) {
  struct Caso {
    const char* llamada;
    const char* prefijo;
    const char* distrito;
    const char* almacenado;
  };
  const Caso casos[] = {
      {"EA4ABC", "EA", "EA4", "EA"},
      {"EC7ZZ", "EC", "EA7", "EC"},
      {"K6ABC", "K", "K6", "K"},
      {"VE3ABC", "VE", "VE3", "VE"},
      {"EA8/DL1ABC/P", "EA8", "EA8", "DL"},
      {"DL1ABC/EA8", "DL", "DL8", "DL"},
      {"EA4ABC/P", "EA", "EA4", "EA"},
      // Two-letter prefixes of a one-letter family keep the call-area digit.
      {"IK2AAA", "IK", "I2", "IK"},
      {"I2ABC", "I", "I2", "I"},
      {"WA6XYZ", "WA", "K6", "WA"},
      {"KA6ABC", "KA", "K6", "KA"},
      {"W6XYZ", "W", "K6", "W"},
      {"KA0AIG", "KA", "K0", "KA"},
      {"EB3ABC", "EB", "EA3", "EB"},
      // Prefixes that hold the call-area digit: the country's letters and
      // that digit, whatever follows it in the call.
      {"EA6AOT", "EA6", "EA6", "EA6"},
      {"EA8ABC", "EA8", "EA8", "EA8"},
      {"EA9XX", "EA9", "EA9", "EA9"},
      {"KH6XYZ", "KH6", "KH6", "KH6"},
      {"UA9ABC", "UA9", "UA9", "UA9"},
      {"UA0ABC", "UA0", "UA0", "UA0"},  // a prefix of country UA9
      {"VP2EAA", "VP2E", "VP2", "VP2E"},
      {"CT3AB", "CT3", "CT3", "CT3"},
  };
  for (const auto& c : casos) {
    std::string prefijo, distrito, almacenado;
    ObtienePrefijoYDistrito(*paises_, c.llamada, prefijo, distrito);
    BuscaPrefijo(*paises_, c.llamada, almacenado);
    EXPECT_EQ(prefijo, c.prefijo) << c.llamada;
    EXPECT_EQ(distrito, c.distrito) << c.llamada;
    EXPECT_EQ(almacenado, c.almacenado) << c.llamada;
  }
}

}  // namespace

namespace {

// A plain reading of the country file, written here apart from the builder:
// a full call ("=CALL") first, else the longest prefix, each with its "(zone)"
// and "{continent}" marks. The entries of an entity marked "*" (not a
// country) keep their zone and continent and count as the country that the
// rest of the file gives them.
class LecturaCty {
 public:
  struct Lugar {
    std::string Dxcc, Waz, Continente;
  };
  explicit LecturaCty(const std::string& ruta) {
    const std::string texto = soporte::LeeFichero(ruta);
    std::vector<std::tuple<std::string, Lugar, std::vector<std::string>>> entidades;
    std::size_t i = 0;
    while (i < texto.size()) {
      std::size_t fin = texto.find(';', i);
      if (fin == std::string::npos) break;
      std::string e = texto.substr(i, fin - i);
      i = fin + 1;
      std::vector<std::string> campos;
      std::size_t p = 0;
      for (int n = 0; n < 8; ++n) {
        std::size_t q = e.find(':', p);
        campos.push_back(Limpia(e.substr(p, q - p)));
        p = q + 1;
      }
      std::vector<std::string> alias;
      std::string a;
      for (char ch : e.substr(p) + ",") {
        if (ch == ',') {
          if (!a.empty()) alias.push_back(a);
          a.clear();
        } else if (!std::isspace(static_cast<unsigned char>(ch))) {
          a += ch;
        }
      }
      std::string clave;
      for (char ch : campos[7]) clave += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      entidades.push_back({campos[7], {clave, campos[1], campos[3]}, alias});
    }
    for (int pasada = 0; pasada < 2; ++pasada) {
      for (auto& [primario, propio, alias] : entidades) {
        if ((primario[0] == '*') != (pasada == 1)) continue;
        for (const auto& a : alias) {
          const bool llamada = a[0] == '=';
          Lugar v = propio;
          std::string t;
          for (std::size_t k = llamada ? 1 : 0; k < a.size(); ++k) {
            const char cierre = a[k] == '(' ? ')' : a[k] == '[' ? ']' : a[k] == '{' ? '}' : a[k] == '<' ? '>'
                                : a[k] == '~' ? '~' : 0;
            if (!cierre) {
              t += a[k];
              continue;
            }
            const std::size_t f2 = a.find(cierre, k + 1);
            const std::string dentro = a.substr(k + 1, f2 - k - 1);
            if (a[k] == '(') v.Waz = (dentro.size() == 1 ? "0" : "") + dentro;
            if (a[k] == '{') v.Continente = dentro;
            k = f2;
          }
          if (pasada == 1) {
            const Lugar* padre = llamada ? Lee(t) : PorPrefijo(t.substr(0, t.size() - 1));
            if (!padre) continue;
            v.Dxcc = padre->Dxcc;
          }
          (llamada ? llamadas_ : prefijos_).emplace(t, v);
        }
      }
    }
  }
  const Lugar* Lee(const std::string& llamada) const {
    auto it = llamadas_.find(llamada);
    return it != llamadas_.end() ? &it->second : PorPrefijo(llamada);
  }

 private:
  static std::string Limpia(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
  }
  const Lugar* PorPrefijo(const std::string& s) const {
    for (std::size_t n = s.size(); n >= 1; --n) {
      auto it = prefijos_.find(s.substr(0, n));
      if (it != prefijos_.end()) return &it->second;
    }
    return nullptr;
  }
  std::map<std::string, Lugar> prefijos_, llamadas_;
};

}  // namespace

// Every call of the contest-call list of Debian's hamradio-files against a
// plain reading of the country file.
TEST_F(TerraviaReal, LlamadasDelListaMaestraComoElFicheroDePaises) {
  const char* const kMaster = "/usr/share/hamradio-files/MASTER.SCP";
  ASSERT_TRUE(fs::exists(kMaster)) << "Falta " << kMaster;
  const LecturaCty lectura(kFicheroDebian);
  std::istringstream f(soporte::LeeFichero(kMaster));
  std::string llamada;
  std::size_t total = 0, pais = 0, zona = 0, continente = 0;
  std::size_t conDigito = 0, acabaEnDigito = 0, conUltimo = 0, ultimoBien = 0, espana = 0, espanaBien = 0;
  std::size_t espanaPeninsula = 0, espanaPeninsulaBien = 0;
  std::map<std::string, std::set<std::string>> clavesPorFamilia;
  std::map<std::string, std::size_t> fallosPais;
  std::vector<std::string> fallosDistrito;
  while (std::getline(f, llamada)) {
    while (!llamada.empty() && std::isspace(static_cast<unsigned char>(llamada.back()))) llamada.pop_back();
    if (llamada.empty() || llamada[0] == '#' || llamada.find('/') != std::string::npos) continue;
    ++total;
    const LecturaCty::Lugar* ref = lectura.Lee(llamada);
    const LecturaCty::Lugar vacio;
    const LecturaCty::Lugar& r = ref ? *ref : vacio;
    std::string d, w, k;
    ObtienePaisZonaContinente(*paises_, llamada, d, w, k);
    pais += d == r.Dxcc;
    zona += w == r.Waz;
    continente += k == r.Continente;
    if (d != r.Dxcc) ++fallosPais[r.Dxcc + "<-" + d];

    std::string prefijo, distrito;
    ObtienePrefijoYDistrito(*paises_, llamada, prefijo, distrito);
    // The call-area digit: the first digit after the first character (the 6
    // of EA6AOT, the 5 of S52AA, the 2 of 3D2AB).
    const std::size_t p = llamada.find_first_of("0123456789", 1);
    if (p == std::string::npos) continue;
    ++conDigito;
    const bool acaba = !distrito.empty() && distrito.back() == llamada[p];
    acabaEnDigito += acaba;
    if (!acaba && fallosDistrito.size() < 20) fallosDistrito.push_back(llamada + " " + prefijo + " " + distrito);
    if (p == 2 && llamada[0] == 'E' && llamada[1] >= 'A' && llamada[1] <= 'H') {
      ++espana;
      espanaBien += distrito == std::string("EA") + llamada[p];
      // The Balearic, Canary and African districts are countries of their own.
      if (llamada[p] != '6' && llamada[p] != '8' && llamada[p] != '9') {
        ++espanaPeninsula;
        espanaPeninsulaBien += distrito == std::string("EA") + llamada[p];
      }
    }
    // Another reading of it: the last digit, after a letter and followed by
    // letters only (leaves out S52AA and T30ABC).
    const std::size_t u = llamada.find_last_of("0123456789");
    if (u == 0 || u + 1 == llamada.size() || !std::isalpha(static_cast<unsigned char>(llamada[u - 1]))) continue;
    ++conUltimo;
    ultimoBien += !distrito.empty() && distrito.back() == llamada[u];
    clavesPorFamilia[llamada.substr(0, u + 1)].insert(distrito);
  }
  std::size_t familias = 0, familiasUnaClave = 0;
  for (const auto& [fam, claves] : clavesPorFamilia) {
    ++familias;
    familiasUnaClave += claves.size() == 1;
  }
  auto pc = [&](std::size_t n, std::size_t de) { return de ? 100.0 * n / de : 100.0; };
  std::printf("Llamadas: %zu\n", total);
  std::printf("País igual: %zu (%.2f%%), zona: %zu (%.2f%%), continente: %zu (%.2f%%)\n", pais, pc(pais, total),
              zona, pc(zona, total), continente, pc(continente, total));
  std::printf("Distrito acabado en el dígito: %zu de %zu (%.2f%%)\n", acabaEnDigito, conDigito,
              pc(acabaEnDigito, conDigito));
  std::printf("Distrito acabado en el último dígito: %zu de %zu (%.2f%%)\n", ultimoBien, conUltimo,
              pc(ultimoBien, conUltimo));
  for (const auto& fallo : fallosDistrito) std::printf("  distrito %s\n", fallo.c_str());
  std::printf("Familias (prefijo y dígito) con una sola clave: %zu de %zu\n", familiasUnaClave, familias);
  std::printf("España (EA a EH y un dígito) con EA y el dígito: %zu de %zu (sin 6, 8 y 9: %zu de %zu)\n", espanaBien,
              espana, espanaPeninsulaBien, espanaPeninsula);
  std::vector<std::pair<std::size_t, std::string>> peores;
  for (const auto& [que, n] : fallosPais) peores.push_back({n, que});
  std::sort(peores.rbegin(), peores.rend());
  for (std::size_t i = 0; i < peores.size() && i < 15; ++i)
    std::printf("  país %s: %zu\n", peores[i].second.c_str(), peores[i].first);
  // Floors of what the tables can express (measured on the 2023 file: 99.87%,
  // 98.79%, 99.93%, then 99.97% and 99.98% of district keys ending in the
  // call-area digit): a region row sees the call from its digit on only; the
  // district keys that miss are calls of no known prefix (XX0XX, D0AG).
  EXPECT_GE(pc(pais, total), 99.8);
  EXPECT_GE(pc(zona, total), 98.5);
  EXPECT_GE(pc(continente, total), 99.9);
  EXPECT_GE(pc(acabaEnDigito, conDigito), 99.9);
  EXPECT_GE(pc(ultimoBien, conUltimo), 99.9);
  // Every Spanish call, islands and Africa included, is in the district that
  // a contest's list EA1 to EA9 holds.
  EXPECT_EQ(espanaPeninsula, espanaPeninsulaBien);
  EXPECT_EQ(espana, espanaBien);
}
