// Keeps the pos library non-empty until its screens land.
