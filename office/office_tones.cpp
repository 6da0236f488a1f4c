/*
 * Sounds tones one at a time: SoundTone returns only after its tone is off.
 */
#include "office/office_tones.h"

#include "common/platform/platform.h"

namespace office {

void SoundTone(unsigned hz, unsigned ms) {
  Sys().ToneOn(hz);
  Sys().Pause(ms);
  Sys().ToneOff();
}

void OfficeAlarm() { SoundTone(200, 800); }

}  // namespace office
