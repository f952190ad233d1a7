/*
 * Checks the listas functions that keep the working lists of a contest in the per-contest tables
 * of the Ledrima SQLite database, with each row tagged by NumeroOrden. Graba functions write a new
 * contest's rows, Actualiza functions bring stored rows in line with the lists while keeping rows
 * that are still listed, Carga functions fill a ListasOcultas from the tables, and Borra removes
 * one contest's rows. Each test gets a fresh empty database in a temporary folder, writes through
 * the fixture's open connection, and reads back with prueba::LeeFilas on the database file. The
 * options in OpcionesListas decide whether a group is stored at all; when an option is off, its
 * working lists are emptied as well.
 */
#include "database/listas_ocultas.h"

#include "fixture_principal.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "database/creacion.h"
#include "soporte/carpeta_temporal.h"

namespace {

using L = listas::ListaTrabajo;

using listas::Grupo;
using listas::ListasOcultas;
using prueba::Filas;

class ListasDeConcurso : public ::testing::Test {
 protected:
  // The empty contest database must exist before OpenDatabase; base stays open for the whole test
  // and is closed in TearDown.
  void SetUp() override {
    database::CreaBaseConcursosVacia(carpeta.En("Ledrima"));
    base = dao::OpenDatabase(carpeta.En("Ledrima"));
  }
  void TearDown() override { base.Close(); }

  // Rows of a contest as SQLite holds them, in rowid order: "rowid" first
  // when asked for, then the columns.
  Filas Lee(const std::string& tabla, const std::string& columnas, int numero) {
    // Ordering by rowid shows which rows a sync kept: a row that survives keeps its rowid and
    // stays ahead of newly inserted ones.
    const std::string sql = "SELECT " + columnas + " FROM " + tabla + " WHERE NumeroOrden = " + std::to_string(numero) +
                      " ORDER BY rowid";
    return prueba::LeeFilas(carpeta.En("Ledrima"), sql);
  }
  void Ejecuta(const std::string& sql) { base.Execute(sql); }

  soporte::CarpetaTemporal carpeta;
  dao::Database base;
};

TEST_F(ListasDeConcurso, AltaDeProvinciasSegunSusOpciones) {
  struct Caso {
    bool cadaProv, provPorBanda, excluirProv;
    Filas filas;
    std::vector<std::string> exProv;
  };
  // Case 1 stores every province with ProvExcluida 0. In case 2, only the exact text "SI" marks an
  // exclusion (stored as -1); "si" does not, and the working ListaExProv is rewritten to "SI" or
  // "". Case 3 has CadaProv off, so nothing is stored and ListaProv is emptied, even with
  // ProvPorBanda set.
  const Caso casos[] = {
      {true, false, false, {{"B", "0"}, {"M", "0"}, {"Z", "0"}}, {}},
      {true, false, true, {{"B", "0"}, {"M", "-1"}, {"Z", "0"}}, {"", "SI", ""}},
      {false, true, true, {}, {}},
  };
  // Each case uses its own contest number so that its rows do not mix with those of earlier cases.
  int numero = 1;
  for (const Caso& c : casos) {
    ListasOcultas l = listas::ListasVacias();
    l[L::ListaProv] = {"B", "M", "Z"};
    l[L::ListaExProv] = {"si", "SI", "NO"};
    listas::OpcionesListas o;
    o.CadaProv = c.cadaProv;
    o.ProvPorBanda = c.provPorBanda;
    o.ExcluirProv = c.excluirProv;
    listas::GrabaListaProv(base, numero, o, l);
    EXPECT_EQ(Lee("ListaProv", "CodigoProv, ProvExcluida", numero), c.filas) << numero;
    EXPECT_EQ(l[L::ListaExProv], c.exProv) << numero;
    EXPECT_EQ(l[L::ListaProv].empty(), c.filas.empty()) << numero;
    ++numero;
  }

  // A saved contest with only the band variant ticked keeps its provinces.
  ListasOcultas l = listas::ListasVacias();
  l[L::ListaProv] = {"B"};
  listas::OpcionesListas o;
  o.ProvPorBanda = true;
  // Unlike the new-contest case 3 above, an update with only ProvPorBanda still writes the
  // province.
  listas::ActualizaListaProv(base, 9, o, l);
  EXPECT_EQ(Lee("ListaProv", "CodigoProv, ProvExcluida", 9), (Filas{{"B", "0"}}));
}

TEST_F(ListasDeConcurso, LasListasDeExcluidosSoloSeGuardanConSuOpcionDeExcluir) {
  // Both the new-contest and the update path store no excluded countries without ExcluirPais, and
  // both empty ListaExPaises.
  for (bool nuevo : {true, false}) {
    ListasOcultas l = listas::ListasVacias();
    l[L::ListaExPaises] = {"230", "281"};
    listas::OpcionesListas o;
    o.CadaPais = true;
    if (nuevo)
      listas::GrabaListaPaises(base, 1, o, l);
    else
      listas::ActualizaListaPaises(base, 1, o, l);
    EXPECT_TRUE(Lee("ListaPaises", "DxccExcluido", 1).empty());
    EXPECT_TRUE(l[L::ListaExPaises].empty());
  }
  ListasOcultas l = listas::ListasVacias();
  l[L::ListaExPaises] = {"230"};
  listas::OpcionesListas o;
  o.CadaPais = o.ExcluirPais = true;
  listas::GrabaListaPaises(base, 1, o, l);
  EXPECT_EQ(Lee("ListaPaises", "DxccExcluido", 1), (Filas{{"230"}}));
}

TEST_F(ListasDeConcurso, SincronizarConservaLasFilasQueSiguenYAnadeLasNuevas) {
  // Contest 4 also holds a "14" row, which must survive the sync of contest 3.
  Ejecuta("INSERT INTO ListaCq (NumeroOrden, CqExcluido) VALUES (3, '14'), (3, '15'), (4, '14')");
  Filas antes = Lee("ListaCq", "rowid, CqExcluido", 3);
  ListasOcultas l = listas::ListasVacias();
  // The stored rows are {14, 15} and the list is {15, 16, 16, O'X}. The sync deletes 14, keeps 15
  // with its rowid, inserts 16 once and stores the quote in O'X literally, which gives three rows.
  l[L::ListaExZonasCq] = {"15", "16", "16", "O'X"};
  listas::OpcionesListas o;
  o.CadaCq = o.ExcluirCq = true;
  listas::ActualizaListaCq(base, 3, o, l);
  Filas despues = Lee("ListaCq", "rowid, CqExcluido", 3);
  ASSERT_EQ(despues.size(), 3u);
  EXPECT_EQ(despues[0], antes[1]);  // the row "15" stays as it was
  EXPECT_EQ(despues[1][1], "16");   // listed twice, stored once
  EXPECT_EQ(despues[2][1], "O'X");
  EXPECT_EQ(Lee("ListaCq", "CqExcluido", 4), (Filas{{"14"}}));

  // A new contest stores a repeated value twice.
  listas::GrabaListaCq(base, 5, o, l);
  EXPECT_EQ(Lee("ListaCq", "CqExcluido", 5).size(), 4u);
}

TEST_F(ListasDeConcurso, SincronizarProvinciasYDistritosActualizaLaExclusion) {
  Ejecuta("INSERT INTO ListaDistritos (NumeroOrden, CodigoDistrito, DistritoExcluido) VALUES (2, 'EA1', 0), "
          "(2, 'EA2', 1), (2, 'EA3', 1)");
  ListasOcultas l = listas::ListasVacias();
  // Loading a distrito turns DistritoExcluido 0 into a single space and any other value into "SI";
  // provinces load 0 as an empty string instead.
  listas::CargaListaDistritos(base, 2, l);
  EXPECT_EQ(l[L::ListaDistritos], (std::vector<std::string>{"EA1", "EA2", "EA3"}));
  EXPECT_EQ(l[L::ListaExDistritos], (std::vector<std::string>{" ", "SI", "SI"}));

  // Exclusion marks pair with codes by position: EA2 " ", EA1 "SI" and EA4 "SI". After the sync,
  // EA3 is gone, EA1 and EA4 are stored as -1 and EA2 as 0. The rows come out in the order EA1,
  // EA2, EA4 because the kept rows stay ahead of the new one, and the " " mark is rewritten as "".
  l[L::ListaDistritos] = {"EA2", "EA1", "EA4"};
  l[L::ListaExDistritos] = {" ", "SI", "SI"};
  listas::OpcionesListas o;
  o.CadaDistrito = o.ExcluirDistrito = true;
  listas::ActualizaListaDistritos(base, 2, o, l);
  EXPECT_EQ(Lee("ListaDistritos", "CodigoDistrito, DistritoExcluido", 2),
            (Filas{{"EA1", "-1"}, {"EA2", "0"}, {"EA4", "-1"}}));
  EXPECT_EQ(l[L::ListaExDistritos], (std::vector<std::string>{"", "SI", "SI"}));

  // Without the exclusion option every flag goes off; nothing is emptied.
  o.ExcluirDistrito = false;
  listas::ActualizaListaDistritos(base, 2, o, l);
  EXPECT_EQ(Lee("ListaDistritos", "CodigoDistrito, DistritoExcluido", 2),
            (Filas{{"EA1", "0"}, {"EA2", "0"}, {"EA4", "0"}}));
  EXPECT_EQ(l[L::ListaExDistritos], (std::vector<std::string>{"", "", ""}));

  Ejecuta("INSERT INTO ListaProv (NumeroOrden, CodigoProv, ProvExcluida) VALUES (2, 'M', 0), (2, 'B', 1)");
  listas::CargaListaProv(base, 2, l);
  EXPECT_EQ(l[L::ListaExProv], (std::vector<std::string>{"", "SI"}));
}

TEST_F(ListasDeConcurso, EstacionesEspecialesComodinesYPuntos) {
  // The first station has an empty Banda, NULL Modo and NULL PuntosRef, which load as "*"; its
  // Puntos 0 loads as ""; Prefijo loads as stored.
  Ejecuta("INSERT INTO ListaEspeciales (NumeroOrden, Estacion, Prefijo, Distrito, Provincia, Banda, Puntos, "
          "PuntosRef, Modo) VALUES (6, 'QQ1ABC', 'QQ', 'QQ1', 'M', '', 0, NULL, NULL), "
          "(6, 'QQ2XYZ', '', '', '', '40', 5, '2', 'CW')");
  ListasOcultas l = listas::ListasVacias();
  listas::CargaListaEspeciales(base, 6, l);
  EXPECT_EQ(l[L::ListaBandaEsp], (std::vector<std::string>{"*", "40"}));
  EXPECT_EQ(l[L::ListaModoEsp], (std::vector<std::string>{"*", "CW"}));
  EXPECT_EQ(l[L::ListaPuntosRefEsp], (std::vector<std::string>{"*", "2"}));
  EXPECT_EQ(l[L::ListaPuntosEsp], (std::vector<std::string>{"", "5"}));
  EXPECT_EQ(l[L::ListaPreEsp], (std::vector<std::string>{"QQ", ""}));

  // Loading twice gives the same lists.
  ListasOcultas otra = l;
  listas::CargaListaEspeciales(base, 6, otra);
  EXPECT_EQ(otra, l);

  listas::OpcionesListas o;
  o.RecibirPuntos = true;
  // On writing back, "*" is stored as text and an empty Puntos as 0.
  listas::ActualizaListaEspeciales(base, 6, o, l);
  EXPECT_EQ(Lee("ListaEspeciales", "Estacion, Banda, Modo, Puntos, PuntosRef", 6),
            (Filas{{"QQ1ABC", "*", "*", "0", "*"}, {"QQ2XYZ", "40", "CW", "5", "2"}}));

  // Without "PUNTOS por QSO" the special stations go.
  o.RecibirPuntos = false;
  listas::ActualizaListaEspeciales(base, 6, o, l);
  EXPECT_TRUE(Lee("ListaEspeciales", "Estacion", 6).empty());
  // All eight special-station lists are emptied along with the rows.
  for (L n : {L::ListaEstEsp, L::ListaPreEsp, L::ListaDistEsp, L::ListaProvEsp, L::ListaBandaEsp, L::ListaModoEsp,
              L::ListaPuntosEsp, L::ListaPuntosRefEsp})
    EXPECT_TRUE(l[n].empty()) << listas::NombreLista(n);
}

TEST_F(ListasDeConcurso, MultiplicadoresEspecialesConCompanerasCortas) {
  ListasOcultas l = listas::ListasVacias();
  // The companion lists are shorter than the station list: a missing Pais is stored as "" and a
  // missing Puntos as "0", and OtrasSiglas is "" because its list is empty.
  l[L::ListaEstMultEsp] = {"QQ0A", "QQ0B"};
  l[L::ListaPaisMultEsp] = {"230"};
  l[L::ListaPuntosMultEsp] = {"3"};
  listas::OpcionesListas o;
  o.Multiplicadores = true;
  listas::GrabaMultEspeciales(base, 8, o, l);
  EXPECT_EQ(Lee("MultEspeciales", "Estacion, Pais, OtrasSiglas, Puntos", 8),
            (Filas{{"QQ0A", "230", "", "3"}, {"QQ0B", "", "", "0"}}));
  o.Multiplicadores = false;
  // With Multiplicadores off, contest 9 gets no rows and the station list is emptied.
  listas::GrabaMultEspeciales(base, 9, o, l);
  EXPECT_TRUE(Lee("MultEspeciales", "Estacion", 9).empty());
  EXPECT_TRUE(l[L::ListaEstMultEsp].empty());
}

TEST_F(ListasDeConcurso, BorrarQuitaSoloLasFilasDelConcurso) {
  // Contests 1 and 2 get one row in every group table and in ResumenCabrillo, so a deletion by
  // contest can be told apart from a wholesale one.
  for (int n : {1, 2}) {
    std::string v = std::to_string(n);
    Ejecuta("INSERT INTO ListaProv (NumeroOrden, CodigoProv, ProvExcluida) VALUES (" + v + ", 'M', 0)");
    Ejecuta("INSERT INTO ListaDistritos (NumeroOrden, CodigoDistrito, DistritoExcluido) VALUES (" + v + ", 'D', 0)");
    Ejecuta("INSERT INTO ListaMultEspeciales (NumeroOrden, MultEstacion) VALUES (" + v + ", 'E')");
    Ejecuta("INSERT INTO ListaPaises (NumeroOrden, DxccExcluido) VALUES (" + v + ", 'P')");
    Ejecuta("INSERT INTO ListaPrefijos (NumeroOrden, PrefijoExcluido) VALUES (" + v + ", 'F')");
    Ejecuta("INSERT INTO ListaCq (NumeroOrden, CqExcluido) VALUES (" + v + ", 'Q')");
    Ejecuta("INSERT INTO ListaEspeciales (NumeroOrden, Estacion, Puntos) VALUES (" + v + ", 'S', 1)");
    Ejecuta("INSERT INTO MultEspeciales (NumeroOrden, Estacion, Puntos) VALUES (" + v + ", 'T', 1)");
    Ejecuta("INSERT INTO ResumenCabrillo (NumeroOrden) VALUES (" + v + ")");
  }
  // Deleting contest 1, group by group in kOrdenBorrado, must leave contest 2's single row in each
  // table.
  for (Grupo g : listas::kOrdenBorrado) listas::Borra(base, g, 1);
  listas::BorraResumenCabrillo(base, 1);
  for (const auto& d : listas::Grupos()) {
    EXPECT_TRUE(Lee(std::string(d.tabla), "NumeroOrden", 1).empty()) << d.tabla;
    EXPECT_EQ(Lee(std::string(d.tabla), "NumeroOrden", 2).size(), 1u) << d.tabla;
  }
  EXPECT_TRUE(Lee("ResumenCabrillo", "NumeroOrden", 1).empty());
  EXPECT_EQ(Lee("ResumenCabrillo", "NumeroOrden", 2).size(), 1u);

  // A contest without rows loads empty groups; after clearing, an insert
  // stores nothing.
  ListasOcultas l = listas::ListasVacias();
  // A list filled beforehand must come back empty after loading a contest that has no rows.
  l[L::ListaProv] = {"X"};
  for (Grupo g : listas::kOrdenCarga) listas::Carga(base, g, 1, l);
  for (int i = 0; i < listas::kNumeroListasTrabajo; ++i)
    EXPECT_TRUE(l[static_cast<L>(i)].empty()) << listas::NombreLista(static_cast<L>(i));
  // The working lists of a contest always number 24, even when all of them are empty.
  EXPECT_EQ(l.size(), 24u);
  // Every one of the 19 options is on, so no group skips its write because of an option.
  listas::OpcionesListas todas{true, true, true, true, true, true, true, true, true, true,
                               true, true, true, true, true, true, true, true, true};
  // With the lists emptied, writing every group in kOrdenGrabacion must insert no row at all.
  listas::LimpiaListas(l);
  for (Grupo g : listas::kOrdenGrabacion) listas::Graba(base, g, 1, todas, l);
  for (const auto& d : listas::Grupos()) EXPECT_TRUE(Lee(std::string(d.tabla), "NumeroOrden", 1).empty());
}

}  // namespace
