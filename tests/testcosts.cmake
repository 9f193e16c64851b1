# The longest tests and their seconds under the sanitizers (Debug, 15 cores with other work
# running; the release build takes about a quarter of it). ctest starts the dearest first, so
# that on a fresh build (as in CI) a long test runs beside the short ones instead of last and
# alone; once ctest has timed a run it uses its own figures (Testing/Temporary/CTestCostData.txt).
# Included by the ctest file of every test folder, after the folder's discovered tests: a name
# of another folder is passed over there.
set_tests_properties(RandomSession.EveryWindowKeepsItsInvariants PROPERTIES COST 126)
set_tests_properties(NoWrite.SessionLeavesItsFolderUntouched PROPERTIES COST 34)
set_tests_properties(RandomSession.InvariantsHoldAfterEveryAction PROPERTIES COST 16)
set_tests_properties(FiniteOutputs.EveryElementFormat PROPERTIES COST 16)
set_tests_properties(FormatG.MatchesPrintfOnRandomBitPatternsAtEveryPrecision PROPERTIES COST 12)
set_tests_properties(FormatG.MatchesPrintfNextToRoundingTies PROPERTIES COST 4)
set_tests_properties(Window.EveryWayBackFromTheDeepestZoomKeepsTheTicksFew PROPERTIES COST 4)
set_tests_properties(FiniteOutputs.EveryCrystalFormatAndDialogText PROPERTIES COST 3)
