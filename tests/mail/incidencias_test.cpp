// The robot's incidents: one line each, newest first, and the journal file
// of the working folder in the program's text encoding, trimmed to its
// newest whole lines when it grows past its bound.
#include "mail/incidencias.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/buzon_prueba.h"
#include "plataforma/texto.h"

namespace mail {
namespace {

constexpr std::time_t kHora = 1773489600;  // 14-03-2026 12:00:00 UTC

TEST(TextoIncidencia, CadaSaltoDeLineaYControlEsUnBlanco) {
  const struct {
    std::string texto, linea;
  } casos[] = {
      {"Ha ocurrido un error durante el envío:  32002", "Ha ocurrido un error durante el envío:  32002"},
      {".- ERROR de inicio: x\r\n.- Debe reiniciar", ".- ERROR de inicio: x .- Debe reiniciar"},
      {"a\nb\rc\td\x7fz", "a b c d z"},
      {"\r\n", " "},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoIncidencia(c.texto), c.linea) << c.texto;
  // A server's endless text is cut, at a character's border.
  const std::string largo(3 * kMaximoTextoIncidencia, 'x');
  EXPECT_EQ(TextoIncidencia(largo).size(), kMaximoTextoIncidencia);
  std::string enies;
  for (std::size_t i = 0; i < kMaximoTextoIncidencia + 5; ++i) enies += "ñ";
  EXPECT_EQ(plataforma::Longitud(TextoIncidencia(enies)), kMaximoTextoIncidencia);
}

class RegistroIncidenciasTest : public testing::Test {
 protected:
  void SetUp() override { prueba::HoraUtc(); }
  std::string Diario() const { return pruebas_correo::LeeFichero(tmp_.Ruta() + "/" + kNombreDiarioIncidencias); }
  pruebas_correo::CarpetaTemporal tmp_;
};

TEST_F(RegistroIncidenciasTest, ListaLaMasRecientePrimeroYAnotaCadaUnaEnElDiario) {
  RegistroIncidencias registro(tmp_.Ruta());
  EXPECT_TRUE(registro.Anota("El E-MAIL de qq1abc@example.org no se puede procesar", kHora));
  EXPECT_TRUE(registro.Anota("Ha ocurrido un error durante el envío:  32002\r\nsegunda línea", kHora + 61));
  ASSERT_EQ(registro.Lista().size(), 2u);
  EXPECT_EQ(registro.Total(), 2u);
  EXPECT_EQ(LineaIncidencia(registro.Lista()[0]),
            "14-03-2026 12:01:01  Ha ocurrido un error durante el envío:  32002 segunda línea");
  EXPECT_EQ(registro.Lista()[1].texto, "El E-MAIL de qq1abc@example.org no se puede procesar");
  // Oldest first in the file, Windows-1252, CR LF.
  EXPECT_EQ(Diario(),
            "14-03-2026 12:00:00  El E-MAIL de qq1abc@example.org no se puede procesar\r\n"
            "14-03-2026 12:01:01  Ha ocurrido un error durante el env\xEDo:  32002 segunda l\xEDnea\r\n");

  // A later window (a restart) appends to the same journal.
  RegistroIncidencias otro(tmp_.Ruta());
  EXPECT_TRUE(otro.Anota("tercera", kHora + 120));
  EXPECT_EQ(otro.Total(), 1u);
  EXPECT_EQ(plataforma::PartirLineas(Diario()).size(), 3u);
}

TEST_F(RegistroIncidenciasTest, ElDiarioQuePasaDelLimiteConservaSusLineasMasNuevasEnteras) {
  const std::size_t maximo = 4096;
  RegistroIncidencias registro(tmp_.Ruta(), maximo);
  for (int i = 0; i < 500; ++i) {
    ASSERT_TRUE(registro.Anota("incidencia número " + std::to_string(i), kHora + i));
    ASSERT_LE(Diario().size(), maximo) << i;
  }
  const std::vector<std::string> lineas = plataforma::PartirLineas(Diario());
  ASSERT_FALSE(lineas.empty());
  // Whole lines, in order, ending with the newest; about half the bound.
  EXPECT_GE(Diario().size(), maximo / 2 - 64);
  EXPECT_EQ(lineas.back(), LineaIncidencia({kHora + 499, "incidencia número 499"}));
  for (std::size_t k = 0; k < lineas.size(); ++k) {
    const int n = 500 - static_cast<int>(lineas.size() - k);
    EXPECT_EQ(lineas[k], LineaIncidencia({kHora + n, "incidencia número " + std::to_string(n)}));
  }
  EXPECT_EQ(registro.Total(), 500u);
  EXPECT_EQ(registro.Lista().size(), 500u);
}

TEST_F(RegistroIncidenciasTest, UnDiarioQueNoSePuedeEscribirNoPierdeLaIncidenciaDeLaLista) {
  // The journal's name taken by a folder.
  std::filesystem::create_directories(tmp_.Ruta() + "/" + kNombreDiarioIncidencias);
  RegistroIncidencias registro(tmp_.Ruta());
  EXPECT_FALSE(registro.Anota("sin diario", kHora));
  ASSERT_EQ(registro.Lista().size(), 1u);
  EXPECT_EQ(registro.Lista()[0].texto, "sin diario");
}

}  // namespace
}  // namespace mail
