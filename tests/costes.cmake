# The tests that take longest (seconds in the sanitizer build, where they
# take longest): ctest starts the costliest first, so that a run over many
# cores does not end waiting on one of them started last. A name no build
# has is passed over.
foreach(coste
    "80;TerraviaReal.LlamadasDelListaMaestraComoElFicheroDePaises"
    "80;Opciones/CruceGenerado.ElMotorIndexadoDejaLosMismosFicherosQueLaLecturaLiteral/cuentas"
    "70;Gestor/RobotEnPantalla.LosFallosDeLasSesionesSeListanSinCajasYLaSiguienteLlegaASuHora/ConGestorDeVentanas"
    "60;Opciones/CruceGenerado.ElMotorIndexadoDejaLosMismosFicherosQueLaLecturaLiteral/portables"
    "40;Opciones/CruceGenerado.ElMotorIndexadoDejaLosMismosFicherosQueLaLecturaLiteral/cuidadoso"
    "30;InterrupcionTest.TheDiskFillsAtAnyStepNothingIsCutOffAndTheNextSessionFinishes"
    "22;InterrupcionTest.KilledAtAnyStepNoMailIsLostAndNoneIsAnsweredTwice"
    "15;Gestor/ProgramaEnPantalla.LaEtiquetaDelCorreoDiceQueLaLecturaSeDetiene/SinGestorDeVentanas"
    "15;Gestor/ProgramaEnPantalla.LaEtiquetaDelCorreoDiceQueLaLecturaSeDetiene/ConGestorDeVentanas"
    "12;Gestor/ProgramaEnPantalla.LasCajasDelProgramaPintanTrasTeclasYClicsReales/SinGestorDeVentanas"
    "12;Gestor/ProgramaEnPantalla.LasCajasDelProgramaPintanTrasTeclasYClicsReales/ConGestorDeVentanas"
    "12;InterrupcionTest.TheDiskFillsAtAnyStepTheAwardLogIsNeverCutOff"
    "11;ImapHostilTest.AServerThatNeverEndsOrSendsTooMuchIsCutOffAndTheNextSessionStartsAfresh"
    "10;Almacenes/RechazosTest.APoisonMailIsAnsweredOnceAndKeptApartUnread/Imap"
    "9;InterrupcionTest.KilledAtAnyStepTheAwardLogIsMergedOnce"
    "9;GuardadoConFallos.ADatabaseLockedByAnotherProcessFailsTheSaveAndLeavesNothing"
    "8;FallosTest.AnSmtpServerSilentAtAnyStepEndsTheSendWithinItsDeadline")
  list(GET coste 0 segundos)
  list(GET coste 1 prueba)
  set_tests_properties("${prueba}" PROPERTIES COST ${segundos})
endforeach()
