/* libmx of the MATLAB-shaped folder. FindMatlab requires an MX library beside the MEX library;
   the C++ MEX files use nothing from it, so this one defines nothing. */
typedef int kvx_no_symbols;
