// The bound on error answers: the key it counts an address under (one per
// mailbox, whatever the spelling), and its file read line by line keeping
// only the notes of the last hour, whatever the file holds.
#include "mail/limite_respuestas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plataforma/texto.h"
#include "soporte/carpeta_temporal.h"
#include "soporte/ficheros.h"

namespace fs = std::filesystem;

namespace mail {
namespace {

TEST(LimiteRespuestas, TheKeyIsTheMailboxHoweverItIsSpelt) {
  const std::string largo = std::string(400, 'a') + "@example.org";
  struct Caso {
    std::string direccion, clave;
  };
  const Caso casos[] = {
      {"robot@example.org", "robot@example.org"},
      {"Robot+1@Example.ORG", "robot@example.org"},
      {"robot++a+b@example.org", "robot@example.org"},
      {"robot+@example.org", "robot@example.org"},
      {"+solo@example.org", "@example.org"},
      // A "+" of the domain is not a tag.
      {"robot@ejemplo+uno.org", "robot@ejemplo+uno.org"},
      // The tag runs to the last "@".
      {"a+b@c@example.org", "a@example.org"},
      // No "@": the whole is the local part.
      {"QQ1ABC+x", "qq1abc"},
      {"", ""},
      // Cut to 320 bytes before anything else.
      {largo, std::string(320, 'a')},
      {"a+" + largo, "a"},
      // As the Windows-1252 file keeps it: read back, it is the same key.
      {"José+x@example.org", "josé@example.org"},
      {"\u7528\u6237+x@example.org", "??@example.org"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.direccion);
    EXPECT_EQ(ClaveLimiteRespuestas(c.direccion), c.clave);
    const std::string k = ClaveLimiteRespuestas(c.direccion);
    EXPECT_EQ(plataforma::DesdeWindows1252(plataforma::AWindows1252(k)), k);
  }
}

std::string Lee(const std::string& ruta) { return soporte::LeeFichero(ruta); }

// Notes of one program are counted by the next, addresses of any letters
// included: what is written is what is read back.
TEST(LimiteRespuestas, TheNotesCountAcrossPrograms) {
  soporte::CarpetaTemporal dir;
  const std::time_t ahora = 1773489600;
  for (const std::string& d : {"José@example.org", "\u7528\u6237@example.org", "ea1abc@example.org"}) {
    SCOPED_TRACE(d);
    for (int i = 0; i < kMaximoRespuestasError; ++i) {
      LimiteRespuestas limite(dir.Ruta());
      ASSERT_TRUE(limite.Permite(d, ahora + i));
      ASSERT_TRUE(limite.Anota(d, ahora + i));
    }
    LimiteRespuestas otro(dir.Ruta());
    EXPECT_FALSE(otro.Permite(d, ahora + 10));
    if (d.front() == 'J') EXPECT_FALSE(otro.Permite("JOS\u00e9+otra@EXAMPLE.org", ahora + 10));
  }
  // The file is Windows-1252 text.
  const std::string bytes = Lee(dir.En(kNombreLimiteRespuestas));
  EXPECT_NE(bytes.find(std::to_string(ahora) + " jos\xe9@example.org\r\n"), std::string::npos) << bytes;
}

// A file of a flood of old notes, lines too long to be notes (one of 16 MB),
// and lines that are no notes: read line by line, it keeps the notes of the
// last hour alone, and is rewritten holding just those.
TEST(LimiteRespuestas, ALargeFileIsReadKeepingOnlyTheLastHour) {
  soporte::CarpetaTemporal dir;
  const std::string ruta = dir.En(kNombreLimiteRespuestas);
  const std::time_t ahora = 1773489600;
  {
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 500000; ++i)
      std::fprintf(f, "%lld robot%d@example.org\r\n", static_cast<long long>(ahora - kPeriodoLimite - i), i % 997);
    std::fprintf(f, "%lld robot+1@example.org\r\n", static_cast<long long>(ahora - 100));
    // A line of 16 MB that begins as a note of the hour.
    std::fprintf(f, "%lld robot@example.org", static_cast<long long>(ahora - 50));
    const std::string relleno(1 << 20, 'x');
    for (int i = 0; i < 16; ++i) std::fwrite(relleno.data(), 1, relleno.size(), f);
    std::fputs("\r\n", f);
    // Lines that are no notes.
    for (const char* l : {"", "robot@example.org", "123", " robot@example.org", "12x3 robot@example.org",
                          "99999999999999999999999 robot@example.org", "1773489590", "1773489590 "})
      std::fprintf(f, "%s\r\n", l);
    // A note from the future is no note of the hour.
    std::fprintf(f, "%lld robot@example.org\n", static_cast<long long>(ahora + 5000));
    std::fprintf(f, "%lld Robot+2@Example.org\n", static_cast<long long>(ahora - 20));
    std::fprintf(f, "%lld otro@example.org\r\n", static_cast<long long>(ahora - 10));
    // The last note, with no line end.
    std::fprintf(f, "%lld robot@example.org", static_cast<long long>(ahora - 5));
    std::fclose(f);
  }
  ASSERT_GT(fs::file_size(ruta), 30u * 1024 * 1024);

  LimiteRespuestas limite(dir.Ruta());
  EXPECT_FALSE(limite.Permite("robot@example.org", ahora));
  EXPECT_TRUE(limite.Permite("otro@example.org", ahora));
  EXPECT_TRUE(limite.Permite("robot0@example.org", ahora));
  // What was kept is what the file now holds: the notes of the hour.
  const std::string esperado = std::to_string(ahora - 100) + " robot@example.org\r\n" + std::to_string(ahora - 20) +
                               " robot@example.org\r\n" + std::to_string(ahora - 10) + " otro@example.org\r\n" +
                               std::to_string(ahora - 5) + " robot@example.org\r\n";
  EXPECT_EQ(Lee(ruta), esperado);

  // A file that holds only notes of the hour is left as it is.
  const auto antes = fs::last_write_time(ruta);
  LimiteRespuestas otro(dir.Ruta());
  EXPECT_FALSE(otro.Permite("robot+x@example.org", ahora + 1));
  EXPECT_EQ(Lee(ruta), esperado);
  EXPECT_EQ(fs::last_write_time(ruta), antes);

  // An hour later nothing counts, and the file goes.
  LimiteRespuestas despues(dir.Ruta());
  EXPECT_TRUE(despues.Permite("robot@example.org", ahora + kPeriodoLimite));
  EXPECT_FALSE(fs::exists(ruta));
}

}  // namespace
}  // namespace mail
