#pragma once
// The start-up opens of the office program and the reading of the shop data.

namespace office {

// Sets the six open flags. The two ledgers are opened for appending (created when
// missing); the work file SOLD is created empty, so lines left by an interrupted run are
// never counted again. The files are closed again at once: the passes open them
// themselves, and nothing reads them in between.
void OpenOfficeFiles();
// Fills SalesPersons and TaxRate from lines 1 to 7 of the shop data. A line 7 whose
// numbers cannot be read stops the run with the data error screen.
void ReadOfficeShopData();

}  // namespace office
