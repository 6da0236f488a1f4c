// Keeps the office library non-empty until its screens land.
