/*
 * Checks the noenviadas functions that parse and format lines of the form "X en N listas", and
 * ActualizaFicheros, which reads ListasNoEnviadas.txt from a ListasNoEnviadas subfolder, writes
 * two sorted reports beside it and removes the input. The cases cover single-line parsing,
 * byte-exact comparison with reference reports, and a missing or empty input with the folder and
 * file named in other letter cases. They also cover a report that cannot be written, which must
 * leave the input in place, and the numeric ordering of counts.
 */
#include "mainwindow/listas_no_enviadas.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "soporte/carpeta_temporal.h"
#include "soporte/ficheros.h"

namespace {

namespace fs = std::filesystem;

// Returns the reference file of that name from the no_enviadas folder under the
// TROVALIS_DATOS_PRUEBA path, as one string, so reports can be compared byte for byte.
std::string Golden(const char* nombre) {
  return soporte::LeeFichero((fs::path(TROVALIS_DATOS_PRUEBA) / "no_enviadas" / nombre).string());
}

TEST(ListasNoEnviadas, LineasDeEntrada) {
  struct Caso {
    const char* linea;
    bool valida;
    const char* indicativo;
    int listas;
  };
  // A line is accepted only with four blank-separated fields and a count in 0..32767: 32767 passes
  // and 32768 is rejected. The second and fourth words are not checked, since "x 0 y z" gives
  // count 0. A sign, trailing letters, a missing count or an empty line all give no value.
  const Caso casos[] = {
      {"QQ1ABC en 7 listas", true, "QQ1ABC", 7},
      {"QQ1ABC x 0 y z", true, "QQ1ABC", 0},
      {"QQ1ABC en 32767 listas", true, "QQ1ABC", 32767},
      {"QQ1ABC en 32768 listas", false, "", 0},
      {"QQ1ABC en 7", false, "", 0},       // two blanks only
      {"QQ1ABC en -7 listas", false, "", 0},
      {"QQ1ABC en 7a listas", false, "", 0},
      {"QQ1ABC en  listas", false, "", 0},  // empty count
      {"", false, "", 0},
  };
  for (const Caso& c : casos) {
    auto e = noenviadas::LeeLinea(c.linea);
    // The loop stops at the first case whose validity differs; the continue below keeps the test
    // from reading the fields of an empty result.
    ASSERT_EQ(e.has_value(), c.valida) << c.linea;
    if (!e) continue;
    EXPECT_EQ(e->Indicativo, c.indicativo);
    EXPECT_EQ(e->Listas, c.listas);
  }
  // Counts below 1000 are zero-padded to three digits (7 becomes "007"), while 1234 keeps all
  // four.
  EXPECT_EQ(noenviadas::LineaInforme({"QQ1ABC", 7}), "QQ1ABC en 007 listas");
  EXPECT_EQ(noenviadas::LineaInforme({"QQ1ABC", 1234}), "QQ1ABC en 1234 listas");
}

TEST(ListasNoEnviadas, LosDosInformesCoincidenConLosDeReferenciaYLaEntradaSeConsume) {
  soporte::CarpetaTemporal carpeta;
  carpeta.EscribeBytes("ListasNoEnviadas/ListasNoEnviadas.txt", Golden("ListasNoEnviadas.txt"));
  // Earlier, longer reports are replaced, not written over.
  std::string viejo(4000, 'X');
  // Both reports start as 4000 bytes of 'X', longer than the expected output, so leftover bytes
  // would show up if a report were written over in place.
  carpeta.EscribeBytes("ListasNoEnviadas/ListasNoEnviadasPorNumero.txt", viejo);
  carpeta.EscribeBytes("ListasNoEnviadas/ListasNoEnviadasPorIndicativo.txt", viejo);

  EXPECT_EQ(noenviadas::ActualizaFicheros(carpeta.Ruta()), noenviadas::Resultado::Generados);
  EXPECT_EQ(carpeta.LeeBytes("ListasNoEnviadas/ListasNoEnviadasPorIndicativo.txt"),
            Golden("ListasNoEnviadasPorIndicativo.txt"));
  EXPECT_EQ(carpeta.LeeBytes("ListasNoEnviadas/ListasNoEnviadasPorNumero.txt"),
            Golden("ListasNoEnviadasPorNumero.txt"));
  // A successful run deletes the input, which is why the second run below returns SinEntrada and
  // leaves the reports unchanged.
  EXPECT_FALSE(fs::exists(carpeta.En("ListasNoEnviadas/ListasNoEnviadas.txt")));

  // A second run finds no input and changes nothing.
  EXPECT_EQ(noenviadas::ActualizaFicheros(carpeta.Ruta()), noenviadas::Resultado::SinEntrada);
  EXPECT_EQ(carpeta.LeeBytes("ListasNoEnviadas/ListasNoEnviadasPorNumero.txt"),
            Golden("ListasNoEnviadasPorNumero.txt"));
}

TEST(ListasNoEnviadas, SinEntradaNoSeEscribeNadaYUnaEntradaVaciaDejaInformesVacios) {
  soporte::CarpetaTemporal carpeta;
  EXPECT_EQ(noenviadas::ActualizaFicheros(carpeta.Ruta()), noenviadas::Resultado::SinEntrada);
  // With no input, not even the ListasNoEnviadas folder is created.
  EXPECT_FALSE(fs::exists(carpeta.En("ListasNoEnviadas")));
  // An empty base path also counts as no input.
  EXPECT_EQ(noenviadas::ActualizaFicheros(""), noenviadas::Resultado::SinEntrada);

  // The folder name in another letter case is the same folder.
  carpeta.EscribeBytes("LISTASNOENVIADAS/listasnoenviadas.TXT", "");
  EXPECT_EQ(noenviadas::ActualizaFicheros(carpeta.Ruta()), noenviadas::Resultado::Generados);
  // Reports are written into the folder as found, under their own spelling, and the input is
  // removed under its own spelling too.
  EXPECT_TRUE(fs::exists(carpeta.En("LISTASNOENVIADAS/ListasNoEnviadasPorIndicativo.txt")));
  EXPECT_EQ(carpeta.LeeBytes("LISTASNOENVIADAS/ListasNoEnviadasPorNumero.txt"), "");
  EXPECT_FALSE(fs::exists(carpeta.En("LISTASNOENVIADAS/listasnoenviadas.TXT")));
}

TEST(ListasNoEnviadas, UnInformeQueNoSePuedeEscribirDejaLaEntrada) {
  soporte::CarpetaTemporal carpeta;
  carpeta.EscribeBytes("ListasNoEnviadas/ListasNoEnviadas.txt", "QQ1ABC en 7 listas\r\n");
  // A folder where the report should be: the file cannot be written.
  carpeta.CreaCarpeta("ListasNoEnviadas/ListasNoEnviadasPorNumero.txt/dentro");
  EXPECT_EQ(noenviadas::ActualizaFicheros(carpeta.Ruta()), noenviadas::Resultado::ErrorEscritura);
  // On ErrorEscritura the input is kept, so a later run can still read it.
  EXPECT_TRUE(fs::exists(carpeta.En("ListasNoEnviadas/ListasNoEnviadas.txt")));
}

TEST(ListasNoEnviadas, LasCuentasSeOrdenanComoNumeros) {
  // Counts compare as numbers, so 1000 sorts above 999, although "999" is greater than "1000" as
  // text. In the expected output, the three entries with count 20 come in the order a, C, c in the
  // report by number.
  std::vector<noenviadas::EstacionNoEnviada> e = {{"B", 999}, {"A", 1000}, {"C", 20}, {"c", 20}, {"a", 20}};
  EXPECT_EQ(noenviadas::InformePorNumero(e),
            (std::vector<std::string>{"A en 1000 listas", "B en 999 listas", "a en 020 listas", "C en 020 listas",
                                      "c en 020 listas"}));
  EXPECT_EQ(noenviadas::InformePorIndicativo(e),
            (std::vector<std::string>{"a en 020 listas", "A en 1000 listas", "B en 999 listas", "C en 020 listas",
                                      "c en 020 listas"}));
}

}  // namespace
