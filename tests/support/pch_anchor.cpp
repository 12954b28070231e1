// The source that carries the test programs' precompiled GoogleTest headers: a
// target needs one to build them.
