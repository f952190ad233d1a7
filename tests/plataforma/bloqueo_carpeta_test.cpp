// The lock of the working folder: one holder at a time, whatever path names
// the folder, and released by the system however the holder ends.
#include "plataforma/bloqueo_carpeta.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "soporte/carpeta_temporal.h"
#include "soporte/procesos.h"

namespace {

using plataforma::BloqueoCarpeta;
using Estado = plataforma::BloqueoCarpeta::Estado;

// A child process that tries the lock of a folder, tells the parent whether
// it got it ('T' or 'N') and then lives, holding what it got, until killed.
class Hijo {
 public:
  explicit Hijo(const std::string& carpeta) {
    int tubo[2];
    if (pipe(tubo) != 0) return;
    pid_ = soporte::Bifurca();
    if (pid_ == 0) {
      close(tubo[0]);
      const auto* bloqueo = new BloqueoCarpeta(carpeta);  // kept until the kill
      const char r = bloqueo->Tomado() ? 'T' : 'N';
      (void)!write(tubo[1], &r, 1);
      for (;;) pause();
    }
    close(tubo[1]);
    if (pid_ > 0 && read(tubo[0], &respuesta_, 1) != 1) respuesta_ = 0;
    close(tubo[0]);
  }
  ~Hijo() { Mata(); }
  Hijo(const Hijo&) = delete;
  Hijo& operator=(const Hijo&) = delete;
  char Respuesta() const { return respuesta_; }
  // SIGKILL: the child ends without running anything of its own.
  void Mata() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int estado = 0;
    waitpid(pid_, &estado, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  char respuesta_ = 0;
};

TEST(BloqueoCarpeta, UnSoloDuenoPorCarpetaSeaCualSeaLaRuta) {
  soporte::CarpetaTemporal dir;
  std::filesystem::create_directory_symlink(dir.Ruta(), dir.Ruta() + "-enlace");
  struct BorraEnlace {
    std::string ruta;
    ~BorraEnlace() { std::filesystem::remove(ruta); }
  } borra{dir.Ruta() + "-enlace"};

  auto primero = std::make_unique<BloqueoCarpeta>(dir.Ruta());
  ASSERT_EQ(primero->Situacion(), Estado::Tomado);
  EXPECT_EQ(primero->Mensaje(), "");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.En(plataforma::kFicheroBloqueo)));

  for (const std::string& ruta : {dir.Ruta(), dir.Ruta() + "/.", dir.Ruta() + "-enlace"}) {
    SCOPED_TRACE(ruta);
    BloqueoCarpeta segundo(ruta);
    EXPECT_EQ(segundo.Situacion(), Estado::EnUso);
    EXPECT_EQ(segundo.Titulo(), "CARPETA DE TRABAJO EN USO");
    EXPECT_EQ(segundo.Mensaje(),
              "La carpeta de trabajo " + ruta +
                  " ya está en uso por otro Trovalis abierto en ella.\n\nSolo puede haber un programa en cada "
                  "carpeta de trabajo (los dos leerían el mismo buzón y responderían dos veces a cada lista): "
                  "cierre el otro antes de abrir este.");
  }
  // Another folder is free.
  soporte::CarpetaTemporal otra;
  EXPECT_TRUE(BloqueoCarpeta(otra.Ruta()).Tomado());

  // Closing the holder frees the folder; the file it leaves locks nothing.
  primero.reset();
  EXPECT_TRUE(std::filesystem::exists(dir.En(plataforma::kFicheroBloqueo)));
  BloqueoCarpeta tercero(dir.Ruta());
  EXPECT_TRUE(tercero.Tomado());
}

// A holder in another process keeps the folder; killed with SIGKILL, it
// leaves it free at once.
TEST(BloqueoCarpeta, OtroProcesoLaRetieneHastaMorir) {
  soporte::CarpetaTemporal dir;
  {
    Hijo hijo(dir.Ruta());
    ASSERT_EQ(hijo.Respuesta(), 'T');
    EXPECT_EQ(BloqueoCarpeta(dir.Ruta()).Situacion(), Estado::EnUso);
    hijo.Mata();
    EXPECT_TRUE(BloqueoCarpeta(dir.Ruta()).Tomado());
  }
  // And the other way round: this process holds it, a child is refused.
  BloqueoCarpeta propio(dir.Ruta());
  ASSERT_TRUE(propio.Tomado());
  Hijo hijo(dir.Ruta());
  EXPECT_EQ(hijo.Respuesta(), 'N');
}

// A program that the holder starts (a mail or print helper) does not keep
// the folder locked once the holder has let it go.
TEST(BloqueoCarpeta, UnProgramaLanzadoNoLaHereda) {
  soporte::CarpetaTemporal dir;
  auto bloqueo = std::make_unique<BloqueoCarpeta>(dir.Ruta());
  ASSERT_TRUE(bloqueo->Tomado());
  // Started as the code under test would start it: every descriptor not
  // marked close-on-exec goes with it.
  soporte::Orden orden;
  orden.argumentos = {"sleep", "60"};
  orden.heredaDescriptores = true;
  soporte::Proceso programa(orden);
  ASSERT_GT(programa.Pid(), 0);
  bloqueo.reset();
  // The program closes what it must not inherit as it starts, a moment after
  // it has been started.
  bool libre = false;
  for (int i = 0; i < 500 && !libre; ++i) {
    libre = BloqueoCarpeta(dir.Ruta()).Tomado();
    if (!libre) usleep(10000);
  }
  EXPECT_TRUE(libre);
}

mode_t Modo(const std::string& ruta) {
  struct stat st {};
  EXPECT_EQ(lstat(ruta.c_str(), &st), 0) << ruta;
  return st.st_mode & 07777;
}

// The lock file is readable and writable by its owner only, whatever the
// umask: a new one, and one an older version left open to everyone.
TEST(BloqueoCarpeta, ElFicheroSoloLoAbreSuDueno) {
  struct Caso {
    const char* que;
    mode_t mascara;
    int previo;  // mode of a file already there; -1: none
  };
  const Caso casos[] = {
      {"new, no umask", 0, -1},
      {"new, umask that takes the owner's write", 0277, -1},
      {"left open to everyone", 022, 0666},
      {"left readable by everyone", 022, 0644},
      {"left with no permission at all", 022, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    soporte::CarpetaTemporal dir;
    const std::string fichero = dir.En(plataforma::kFicheroBloqueo);
    if (c.previo >= 0) {
      std::ofstream(fichero).put('\n');
      ASSERT_EQ(chmod(fichero.c_str(), static_cast<mode_t>(c.previo)), 0);
    }
    const mode_t antes = umask(c.mascara);
    auto bloqueo = std::make_unique<BloqueoCarpeta>(dir.Ruta());
    umask(antes);
    // Root opens a file of no permission all the same; anyone else is refused.
    if (c.previo == 0 && geteuid() != 0) {
      EXPECT_EQ(bloqueo->Situacion(), Estado::Fallo);
      continue;
    }
    ASSERT_TRUE(bloqueo->Tomado()) << bloqueo->Mensaje();
    EXPECT_EQ(Modo(fichero), 0600u);
    // Taken again, it stays so.
    bloqueo.reset();
    EXPECT_TRUE(BloqueoCarpeta(dir.Ruta()).Tomado());
    EXPECT_EQ(Modo(fichero), 0600u);
  }
}

// Another user of the machine cannot open the lock file, so cannot hold a
// shared lock on it that would keep the program from starting. Needs root
// to act as another user.
TEST(BloqueoCarpeta, OtroUsuarioNoPuedeRetenerla) {
  if (geteuid() != 0) GTEST_SKIP() << "hace falta ser root para actuar como otro usuario";
  soporte::CarpetaTemporal dir;
  ASSERT_EQ(chmod(dir.Ruta().c_str(), 0755), 0);
  // A file left readable by everyone, as an older version made it.
  const std::string fichero = dir.En(plataforma::kFicheroBloqueo);
  std::ofstream(fichero).put('\n');
  ASSERT_EQ(chmod(fichero.c_str(), 0644), 0);
  auto ajeno = [&]() {
    int tubo[2];
    if (pipe(tubo) != 0) return 'E';
    const pid_t pid = soporte::Bifurca();
    if (pid == 0) {
      close(tubo[0]);
      char r = 'S';  // setuid failed
      if (setgid(65534) == 0 && setuid(65534) == 0) {
        const int fd = open(fichero.c_str(), O_RDONLY | O_CLOEXEC);
        r = fd < 0 ? 'N' : (flock(fd, LOCK_SH | LOCK_NB) == 0 ? 'T' : 'A');
      }
      (void)!write(tubo[1], &r, 1);
      _exit(0);
    }
    close(tubo[1]);
    char r = 'E';
    if (pid < 0 || read(tubo[0], &r, 1) != 1) r = 'E';
    close(tubo[0]);
    int estado = 0;
    if (pid > 0) waitpid(pid, &estado, 0);
    return r;
  };
  // Before the program has run, anyone can hold it.
  ASSERT_EQ(ajeno(), 'T');
  {
    BloqueoCarpeta bloqueo(dir.Ruta());
    ASSERT_TRUE(bloqueo.Tomado());
  }
  // Once the program has run in the folder, nobody else can open it.
  EXPECT_EQ(ajeno(), 'N');
  EXPECT_TRUE(BloqueoCarpeta(dir.Ruta()).Tomado());
}

// A lock file that is a symbolic link is refused, never followed: the mode
// of what it points to is left alone.
TEST(BloqueoCarpeta, UnEnlaceNoSeSigue) {
  soporte::CarpetaTemporal dir;
  const std::string destino = dir.En("otro-fichero");
  std::ofstream(destino).put('\n');
  ASSERT_EQ(chmod(destino.c_str(), 0644), 0);
  std::filesystem::create_directory(dir.En("trabajo"));
  std::filesystem::create_symlink(destino, dir.En("trabajo/") + plataforma::kFicheroBloqueo);
  BloqueoCarpeta bloqueo(dir.En("trabajo"));
  EXPECT_EQ(bloqueo.Situacion(), Estado::Fallo);
  EXPECT_NE(bloqueo.Mensaje().find("el fichero Trovalis.bloqueo no se puede bloquear"), std::string::npos)
      << bloqueo.Mensaje();
  EXPECT_EQ(Modo(destino), 0644u);
}

TEST(BloqueoCarpeta, UnaCarpetaQueNoSePuedeBloquearSeNombraConElMotivo) {
  soporte::CarpetaTemporal dir;
  const std::string falta = dir.En("no-existe");
  BloqueoCarpeta bloqueo(falta);
  EXPECT_EQ(bloqueo.Situacion(), Estado::Fallo);
  EXPECT_EQ(bloqueo.Titulo(), "CARPETA DE TRABAJO");
  EXPECT_EQ(bloqueo.Mensaje(), "No se ha podido comprobar que la carpeta de trabajo " + falta +
                                   " no esté en uso por otro Trovalis: el fichero Trovalis.bloqueo no se puede "
                                   "bloquear (No such file or directory).\n\nEl programa no se abre en esa carpeta.");
}

}  // namespace
