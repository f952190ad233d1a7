# The tests that take longest (seconds in the sanitizer build, where they
# take longest): ctest starts the costliest first, so that a run over many
# cores does not end waiting on one of them started last. A name no build
# has is passed over. A parametrised test's name ends in the value it runs
# with, as ctest lists it.
foreach(coste
    "80;TerraviaReal.LlamadasDelListaMaestraComoElFicheroDePaises"
    "80;Opciones/CruceGenerado.ElMotorIndexadoDejaLosMismosFicherosQueLaLecturaLiteral/cuentas  # GetParam() = cuentas"
    "70;Gestor/RobotEnPantalla.LosFallosDeLasSesionesSeListanSinCajasYLaSiguienteLlegaASuHora/ConGestorDeVentanas  # GetParam() = true"
    "60;Opciones/CruceGenerado.ElMotorIndexadoDejaLosMismosFicherosQueLaLecturaLiteral/portables  # GetParam() = portables"
    "40;Opciones/CruceGenerado.ElMotorIndexadoDejaLosMismosFicherosQueLaLecturaLiteral/cuidadoso  # GetParam() = cuidadoso"
    "30;InterrupcionTest.TheDiskFillsAtAnyStepNothingIsCutOffAndTheNextSessionFinishes"
    "22;InterrupcionTest.KilledAtAnyStepNoMailIsLostAndNoneIsAnsweredTwice"
    "15;Gestor/ProgramaEnPantalla.LaEtiquetaDelCorreoDiceQueLaLecturaSeDetiene/SinGestorDeVentanas  # GetParam() = false"
    "15;Gestor/ProgramaEnPantalla.LaEtiquetaDelCorreoDiceQueLaLecturaSeDetiene/ConGestorDeVentanas  # GetParam() = true"
    "12;Gestor/ProgramaEnPantalla.LasCajasDelProgramaPintanTrasTeclasYClicsReales/SinGestorDeVentanas  # GetParam() = false"
    "12;Gestor/ProgramaEnPantalla.LasCajasDelProgramaPintanTrasTeclasYClicsReales/ConGestorDeVentanas  # GetParam() = true"
    "12;InterrupcionTest.TheDiskFillsAtAnyStepTheAwardLogIsNeverCutOff"
    "11;ImapHostilTest.AServerThatNeverEndsOrSendsTooMuchIsCutOffAndTheNextSessionStartsAfresh"
    "10;Almacenes/RechazosTest.APoisonMailIsAnsweredOnceAndKeptApartUnread/Imap  # GetParam() = 4-byte object <01-00 00-00>"
    "9;InterrupcionTest.KilledAtAnyStepTheAwardLogIsMergedOnce"
    "9;GuardadoConFallos.ADatabaseLockedByAnotherProcessFailsTheSaveAndLeavesNothing"
    "8;FallosTest.AnSmtpServerSilentAtAnyStepEndsTheSendWithinItsDeadline")
  list(GET coste 0 segundos)
  list(GET coste 1 prueba)
  set_tests_properties("${prueba}" PROPERTIES COST ${segundos})
endforeach()
