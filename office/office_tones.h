#pragma once
// The office program's tones: the alarm of the file check and the options screen, and
// the plain tone used by the refusals and the finish tune.

namespace office {

void SoundTone(unsigned hz, unsigned ms);  // tone on, pause, off
void OfficeAlarm();                        // 200 Hz for 800 ms

}  // namespace office
