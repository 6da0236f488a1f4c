#pragma once
// virmo --check-devices: the printer and both serial lines as this user finds them, and
// whether the devices the shop needs are usable. It reads SHOPDATA.EVC (line 6 says which
// port has the drawer) and nothing else of the shop, writes no file, takes no lock and
// leaves the terminal alone, so it may run beside a counter at work. Each device is
// opened for writing and closed again without a byte sent; a network printer is
// connected to and let go.

#include <ostream>

// The report on `out`; 0 when every device the shop needs is usable, 1 when not (or when
// the shop data cannot be read, so that what is needed is not known).
int CheckDevices(std::ostream& out);
