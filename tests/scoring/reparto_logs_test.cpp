// The in-order worker helper of the threaded stages: what each log gave is
// taken in list order whatever the number of workers, a worker's exception
// becomes that log's failure, memory running out ends the run, and however
// the run ends every worker is joined before the helper returns.
#include "scoring/reparto_logs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace scoring {
namespace {

struct Valor {
  std::size_t doble = 0;
  bool empezado = false;
};

// What the calling thread was handed, log by log.
struct Toma {
  std::size_t indice;
  std::size_t doble;
  bool empezado;
  std::string fallo;  // "" when the work went through
  bool operator==(const Toma&) const = default;
};

// Workers that count themselves in and out, so that a test can tell that
// none is left running.
struct Trabajos {
  std::atomic<int> vivos{0};
  std::atomic<int> trabajados{0};
  // Throws for the log `indice` as `lanza` says.
  std::function<void(std::size_t indice)> lanza = [](std::size_t) {};

  std::vector<Toma> Ejecuta(std::size_t total, std::size_t hilos) {
    std::vector<Toma> tomas;
    TrabajaEnOrden<Valor>(
        total, hilos,
        [&](std::size_t i, std::size_t hilo, Valor& v) {
          EXPECT_LT(hilo, std::max<std::size_t>(hilos, 1));
          ++vivos;
          struct Sale {
            std::atomic<int>& vivos;
            ~Sale() { --vivos; }
          } sale{vivos};
          ++trabajados;
          v.empezado = true;
          lanza(i);
          v.doble = 2 * i;
        },
        [&](std::size_t i, Valor& v, const std::string* fallo) {
          tomas.push_back({i, v.doble, v.empezado, fallo ? *fallo : std::string()});
        });
    EXPECT_EQ(vivos.load(), 0);
    return tomas;
  }
};

class TrabajaEnOrdenTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TrabajaEnOrdenTest, CadaLogSeTomaEnSuOrdenConSuFallo) {
  Trabajos t;
  t.lanza = [](std::size_t i) {
    if (i == 3) throw std::runtime_error("No se puede leer QQ3");
    if (i == 7) throw 42;  // not a std::exception
  };
  const std::vector<Toma> tomas = t.Ejecuta(40, GetParam());
  ASSERT_EQ(tomas.size(), 40u);
  for (std::size_t i = 0; i < tomas.size(); ++i) {
    Toma esperada{i, 2 * i, true, ""};
    // A failed log is handed in its turn with what its worker had filled
    // in, and the next logs go on.
    if (i == 3) esperada = {3, 0, true, "No se puede leer QQ3"};
    if (i == 7) esperada = {7, 0, true, "Error desconocido"};
    EXPECT_EQ(tomas[i], esperada) << i;
  }
}

TEST_P(TrabajaEnOrdenTest, SinMemoriaTerminaElProcesoEnSuTurnoYNoQuedaNingunHilo) {
  Trabajos t;
  t.lanza = [](std::size_t i) {
    if (i == 5) throw std::bad_alloc();
  };
  std::vector<Toma> tomas;
  EXPECT_THROW(tomas = t.Ejecuta(60, GetParam()), ErrorMemoria);
  EXPECT_EQ(t.vivos.load(), 0);
  // Not every log was worked out: the workers stopped.
  EXPECT_LT(t.trabajados.load(), 60);
}

TEST_P(TrabajaEnOrdenTest, UnFalloDelHiloQueTomaTerminaElProcesoYNoQuedaNingunHilo) {
  Trabajos t;
  std::size_t tomados = 0;
  EXPECT_THROW(TrabajaEnOrden<Valor>(
                   60, GetParam(),
                   [&](std::size_t, std::size_t, Valor&) {
                     ++t.vivos;
                     --t.vivos;
                   },
                   [&](std::size_t i, Valor&, const std::string*) {
                     ++tomados;
                     if (i == 4) throw std::runtime_error("disco lleno");
                   }),
               std::runtime_error);
  EXPECT_EQ(tomados, 5u);
  EXPECT_EQ(t.vivos.load(), 0);
}

TEST_P(TrabajaEnOrdenTest, NingunLog) {
  Trabajos t;
  EXPECT_TRUE(t.Ejecuta(0, GetParam()).empty());
}

// 0: every log on the calling thread; then 1, 3 and more workers than logs
// ahead.
INSTANTIATE_TEST_SUITE_P(Hilos, TrabajaEnOrdenTest, ::testing::Values(0, 1, 3, 24),
                         [](const ::testing::TestParamInfo<std::size_t>& i) { return std::to_string(i.param); });

}  // namespace
}  // namespace scoring
