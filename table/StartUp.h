#pragma once

// The main routine's steps before the message loop, shared with the start-up benchmark.

// The application's title (the error box's caption), the form fonts and the program icon.
void SetUpApplication();

// The three windows in their order: the table first, so it is the main window, then the
// hidden results window and About box. The table is centred on the desktop, not yet shown.
void CreateForms();
// The Advisor opened again where it was left open when the last run ended; once the message
// loop runs, so the table's own start waits for nothing.
void ReopenAdvisor();
