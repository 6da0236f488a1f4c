/*
 * Turns the two exceptions that end a scripted run into RunEnd fields; a plain return leaves the
 * defaults, exit_code -1 included.
 */
#include "tests/support/program_run.h"

#include "common/platform/platform.h"
#include "common/platform/scripted_platform.h"

RunEnd RunUntilEnd(const std::function<void()>& program) {
  RunEnd end;
  try {
    program();
  } catch (const ProgramExit& e) {
    end.exited = true;
    end.exit_code = e.code;
    end.reason = e.reason;
  } catch (const ScriptExhausted&) {
    end.script_ran_out = true;
  }
  return end;
}
