#pragma once

// Marks what libMatlabDataArray exports. MEX modules are compiled with hidden
// visibility, so every class and function that a header declares and the
// library defines carries this mark.
#define MATLAB_DATA_API __attribute__((visibility("default")))
