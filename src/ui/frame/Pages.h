#pragma once

// Tells the page factory how to build every page of this build.
void registerPages();
