// The emscripten module factory (an ES module made by the CMake build).
declare module '*/zarvel-core.mjs' {
  const createZarvel: (options?: object) => Promise<unknown>;
  export default createZarvel;
}
