#pragma once
// The logs of a run worked out by worker threads in list order, and what
// each gave taken back in the same order by the thread that tells the
// progress and writes the files: the outputs are those of a run of one log
// after another, whatever the number of threads.
//
// The three threaded stages (the reading of the valid logs before the
// cross-check, the cross-check of each log, the scoring of each log) run
// their workers through TrabajaEnOrden, whose contract is theirs:
// - a worker never lets an exception out (one would end the program): what
//   the work of a log throws is that log's failure, handed in its turn to
//   the run's thread with whatever the worker had filled in, and the run
//   goes on with the next log;
// - memory running out (std::bad_alloc) ends the run instead, in that log's
//   turn, with ErrorMemoria: the run's thread reports it as it reports any
//   other fault that ends a run;
// - however the run ends, no more logs are handed out and every worker is
//   joined before TrabajaEnOrden returns or throws.
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace scoring {

// The stage of a run a worker is in.
enum class EtapaTrabajo { Lectura, Cruce, Puntuacion };

// Called by the worker of a stage as it starts on a log (the log's entry in
// the edition's listing); whatever it throws is a fault of that log's work.
// Empty in the program; the tests give one to stand for a fault.
using SondaTrabajo = std::function<void(EtapaTrabajo etapa, const std::string& entrada)>;

// Memory ran out while a log was worked out: the run ends.
class ErrorMemoria : public std::runtime_error {
 public:
  ErrorMemoria() : std::runtime_error("No hay memoria suficiente para terminar el proceso") {}
};

template <typename Resultado>
class RepartoLogs {
 public:
  struct Hecho {
    std::unique_ptr<Resultado> resultado;  // nullptr: not even its record could be made
    std::exception_ptr fallo;              // what the work threw; empty when it went through
  };

  explicit RepartoLogs(std::size_t total) : hechos_(total), listos_(total, false) {}
  // The next log to work out; false when there are no more (or the run
  // stops). A worker runs at most kAdelanto logs ahead of the taker, so
  // that the outcomes waiting hold little memory.
  bool Toma(std::size_t& indice) {
    std::unique_lock<std::mutex> cierre(cerrojo_);
    hay_sitio_.wait(cierre,
                    [&] { return parar_ || siguiente_ >= hechos_.size() || siguiente_ < tomados_ + kAdelanto; });
    if (parar_ || siguiente_ >= hechos_.size()) return false;
    indice = siguiente_++;
    return true;
  }
  // Allocates nothing: the slot of every log is made beforehand.
  void Entrega(std::size_t indice, Hecho hecho) noexcept {
    {
      std::lock_guard<std::mutex> cierre(cerrojo_);
      hechos_[indice] = std::move(hecho);
      listos_[indice] = true;
    }
    hecho_.notify_all();
  }
  // What log `indice` gave, once it is worked out (taken in order).
  Hecho Espera(std::size_t indice) {
    Hecho h;
    {
      std::unique_lock<std::mutex> cierre(cerrojo_);
      hecho_.wait(cierre, [&] { return static_cast<bool>(listos_[indice]); });
      h = std::move(hechos_[indice]);
      tomados_ = indice + 1;
    }
    hay_sitio_.notify_all();
    return h;
  }
  // No more logs are handed out.
  void Para() {
    {
      std::lock_guard<std::mutex> cierre(cerrojo_);
      parar_ = true;
    }
    hay_sitio_.notify_all();
  }

 private:
  static constexpr std::size_t kAdelanto = 16;
  std::mutex cerrojo_;
  std::condition_variable hay_sitio_, hecho_;
  std::vector<Hecho> hechos_;
  std::vector<char> listos_;
  std::size_t siguiente_ = 0, tomados_ = 0;
  bool parar_ = false;
};

// The worker threads of a run. When the group goes, however the run ends,
// `para` is called (no more logs are handed out) and every thread is
// joined: declare it after whatever its threads use.
class GrupoHilos {
 public:
  explicit GrupoHilos(std::function<void()> para) : para_(std::move(para)) {}
  GrupoHilos(const GrupoHilos&) = delete;
  GrupoHilos& operator=(const GrupoHilos&) = delete;
  ~GrupoHilos() {
    para_();
    for (std::thread& h : hilos_) h.join();
  }
  template <typename Trabajo>
  void Arranca(Trabajo&& trabajo) {
    hilos_.reserve(hilos_.size() + 1);  // a failure to grow leaves no thread unjoined
    hilos_.emplace_back(std::forward<Trabajo>(trabajo));
  }

 private:
  std::function<void()> para_;
  std::vector<std::thread> hilos_;
};

// The workers of a run: one per processor the calling thread may run on,
// at most 4.
inline std::size_t HilosDeTrabajo() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  std::size_t n = 0;
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) n = static_cast<std::size_t>(CPU_COUNT(&cpus));
  if (n == 0) n = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(n, 1, 4);
}

// The text of a log's failure: what a std::exception says; for anything
// else a fixed text. A std::bad_alloc is no log's failure: ErrorMemoria.
inline std::string TextoDeFallo(const std::exception_ptr& fallo) {
  try {
    std::rethrow_exception(fallo);
  } catch (const std::bad_alloc&) {
    throw ErrorMemoria();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Error desconocido";
  }
}

// Works out the logs 0 to `total` - 1 and hands what each gave to the
// calling thread in list order (see the contract at the head of this file):
//   trabaja(indice, hilo, Resultado&)   on a worker; `hilo` (0 to hilos - 1)
//                                       names the worker, for means of its own;
//   toma(indice, Resultado&, fallo)     on the calling thread, in list order;
//                                       `fallo` is nullptr, or the text of
//                                       what `trabaja` threw for that log.
// With `hilos` 0 each log is worked out on the calling thread just before
// its turn, under the same contract. What each log gave is freed by a
// worker once taken, not by the calling thread.
template <typename Resultado, typename Trabaja, typename Toma>
void TrabajaEnOrden(std::size_t total, std::size_t hilos, Trabaja&& trabaja, Toma&& toma) {
  using Hecho = typename RepartoLogs<Resultado>::Hecho;
  auto trabaja_log = [&trabaja](std::size_t indice, std::size_t hilo) noexcept {
    Hecho h;
    try {
      h.resultado = std::make_unique<Resultado>();
      trabaja(indice, hilo, *h.resultado);
    } catch (...) {
      h.fallo = std::current_exception();
    }
    return h;
  };
  auto toma_log = [&toma](std::size_t indice, Hecho& h) {
    std::string texto;
    if (h.fallo) texto = TextoDeFallo(h.fallo);  // memory run out: thrown
    if (!h.resultado) h.resultado = std::make_unique<Resultado>();
    toma(indice, *h.resultado, h.fallo ? &texto : nullptr);
  };

  if (hilos == 0) {
    for (std::size_t i = 0; i < total; ++i) {
      Hecho h = trabaja_log(i, 0);
      toma_log(i, h);
    }
    return;
  }

  RepartoLogs<Resultado> reparto(total);
  // Taken logs, for the workers to free.
  std::mutex cerrojo_tomados;
  std::vector<std::unique_ptr<Resultado>> tomados;
  GrupoHilos grupo([&] { reparto.Para(); });
  for (std::size_t h = 0; h < std::min(hilos, total); ++h)
    grupo.Arranca([&, h] {
      std::size_t i = 0;
      while (reparto.Toma(i)) {
        std::vector<std::unique_ptr<Resultado>> liberar;
        {
          std::lock_guard<std::mutex> cierre(cerrojo_tomados);
          liberar.swap(tomados);
        }
        liberar.clear();
        reparto.Entrega(i, trabaja_log(i, h));
      }
    });
  for (std::size_t i = 0; i < total; ++i) {
    Hecho h = reparto.Espera(i);
    toma_log(i, h);
    std::lock_guard<std::mutex> cierre(cerrojo_tomados);
    tomados.push_back(std::move(h.resultado));
  }
}

}  // namespace scoring
