// The built program started twice on one working folder: the second copy
// refuses to start, with a box on the screen that names the folder (answered
// with the keyboard through XTest) and the same text on its error output;
// the first copy, killed, leaves the folder free for the next start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "mainwindow/fixture_principal.h"
#include "pantalla/servidor_x.h"
#include "plataforma/bloqueo_carpeta.h"
#include "soporte/ficheros.h"
#include "soporte/procesos.h"

namespace {

namespace fs = std::filesystem;

// A copy of the program, started in a folder with its error output in a
// file (its output thrown away); killed (SIGKILL) when the object goes
// unless it has ended, or with the test however it ends.
class Programa {
 public:
  Programa(const std::string& carpeta, const std::string& plataforma, const std::string& salidaError) {
    soporte::Orden orden;
    orden.argumentos = {TROVALIS_PROGRAMA};
    orden.carpeta = carpeta;
    orden.error = salidaError;
    orden.entorno = {"QT_QPA_PLATFORM=" + plataforma};
    proceso_ = soporte::Proceso(orden);
  }
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;
  pid_t Pid() const { return proceso_.Pid(); }
  void Mata() { proceso_.Termina(); }
  // Waits for the end; the wait status, or -1 when it has not ended in time.
  int EsperaFin(int ms) {
    for (int t = 0; t < ms; t += 20) {
      if (!proceso_.Vivo()) return proceso_.Estado();
      QTest::qWait(20);
    }
    return -1;
  }

 private:
  soporte::Proceso proceso_;
};

using pantalla::EsperaA;

// Whether the process holds a lock of the file, as the system lists it.
bool TieneBloqueo(pid_t pid, const std::string& fichero) {
  struct stat st {};
  if (stat(fichero.c_str(), &st) != 0) return false;
  std::istringstream locks(soporte::LeeFichero("/proc/locks"));
  std::string linea;
  const std::string inodo = ":" + std::to_string(st.st_ino) + " ";
  while (std::getline(locks, linea)) {
    std::istringstream campos(linea);
    std::string n, clase, modo, tipo, dueno;
    campos >> n >> clase >> modo >> tipo >> dueno;
    if (clase == "FLOCK" && dueno == std::to_string(pid) && linea.find(inodo) != std::string::npos) return true;
  }
  return false;
}

// What xdotool writes on its output for those arguments (its errors thrown
// away).
std::string Xdotool(const std::string& xdotool, std::vector<std::string> argumentos) {
  soporte::Orden orden;
  orden.argumentos = {xdotool};
  orden.argumentos.insert(orden.argumentos.end(), argumentos.begin(), argumentos.end());
  orden.error = "/dev/null";
  return soporte::SalidaDe(orden);
}

std::string Lee(const std::string& ruta) { return soporte::LeeFichero(ruta); }

TEST(CarpetaEnUso, ElSegundoProgramaEnLaMismaCarpetaSeNiegaANombrandola) {
  if (!pantalla::Servidor()) GTEST_SKIP() << pantalla::MotivoSinServidor();
  const std::string xdotool = pantalla::BuscaEnPath("xdotool");
  ASSERT_FALSE(xdotool.empty()) << "xdotool is missing (scripts/instalar-dependencias installs it)";

  prueba::CarpetaPrueba carpeta;
  carpeta.CreaBases(1);
  carpeta.AgregaConcurso(1, "PRUEBA", "2025");
  const std::string ruta = fs::canonical(carpeta.Ruta()).string();
  const std::string fichero = ruta + "/" + plataforma::kFicheroBloqueo;
  const std::string salidas = ruta + "-salidas";
  fs::create_directory(salidas);
  struct Borra {
    std::string r;
    ~Borra() { fs::remove_all(r); }
  } borra{salidas};

  // The first copy, out of sight, holds the folder.
  auto primero = std::make_unique<Programa>(ruta, "offscreen", salidas + "/primero.txt");
  ASSERT_TRUE(EsperaA([&] { return TieneBloqueo(primero->Pid(), fichero); }, 20000)) << Lee(salidas + "/primero.txt");

  // The second, on the screen, refuses.
  Programa segundo(ruta, "xcb", salidas + "/segundo.txt");
  const std::string titulo = "CARPETA DE TRABAJO EN USO";
  std::string ventana;
  ASSERT_TRUE(EsperaA(
      [&] {
        ventana = Xdotool(xdotool, {"search", "--onlyvisible", "--name", "^" + titulo + "$"});
        return !ventana.empty();
      },
      20000))
      << "no box; error output: " << Lee(salidas + "/segundo.txt");
  ventana = ventana.substr(0, ventana.find('\n'));
  QTest::qWait(500);

  // What the screen shows of the box: a painted body with text on it.
  std::istringstream geometria(Xdotool(xdotool, {"getwindowgeometry", "--shell", ventana}));
  int x = -1, y = -1, ancho = 0, alto = 0;
  for (std::string l; std::getline(geometria, l);) {
    if (l.rfind("X=", 0) == 0) x = std::stoi(l.substr(2));
    if (l.rfind("Y=", 0) == 0) y = std::stoi(l.substr(2));
    if (l.rfind("WIDTH=", 0) == 0) ancho = std::stoi(l.substr(6));
    if (l.rfind("HEIGHT=", 0) == 0) alto = std::stoi(l.substr(7));
  }
  ASSERT_GT(ancho, 100);
  ASSERT_GT(alto, 50);
  const QImage pantalla = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  if (const char* capturas = std::getenv("TROVALIS_CAPTURAS"); capturas && *capturas)
    pantalla.save(QString("%1/carpeta-en-uso.png").arg(capturas));
  const QImage caja = pantalla.copy(x, y, ancho, alto);
  long negros = 0, oscuros = 0;
  for (int j = 0; j < caja.height(); ++j)
    for (int i = 0; i < caja.width(); ++i) {
      const QRgb c = caja.pixel(i, j) & 0xffffff;
      if (c == 0) ++negros;
      if (qGray(c) < 128) ++oscuros;
    }
  const long total = long(caja.width()) * caja.height();
  EXPECT_LT(negros, total / 50) << "a black box";
  EXPECT_GT(oscuros, 200) << "no text on the box";

  // Enter on the box answers it; the copy ends with a failure status and
  // the same text on its error output.
  Xdotool(xdotool, {"windowfocus", "--sync", ventana, "key", "Return"});
  const int estado = segundo.EsperaFin(10000);
  ASSERT_NE(estado, -1) << "the box did not close";
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 1);
  const std::string mensaje = "La carpeta de trabajo " + ruta +
                              " ya está en uso por otro Trovalis abierto en ella.\n\nSolo puede haber un programa "
                              "en cada carpeta de trabajo (los dos leerían el mismo buzón y responderían dos veces "
                              "a cada lista): cierre el otro antes de abrir este.\n";
  EXPECT_NE(Lee(salidas + "/segundo.txt").find(mensaje), std::string::npos) << Lee(salidas + "/segundo.txt");
  EXPECT_TRUE(TieneBloqueo(primero->Pid(), fichero));

  // The first copy killed, the next start takes the folder.
  primero->Mata();
  Programa tercero(ruta, "offscreen", salidas + "/tercero.txt");
  EXPECT_TRUE(EsperaA([&] { return TieneBloqueo(tercero.Pid(), fichero); }, 20000)) << Lee(salidas + "/tercero.txt");
}

}  // namespace
