// Linked into the web build: SDL's sound calls back into the module through dynCall, which this
// toolchain only keeps when something depends on it.
mergeInto(LibraryManager.library, {
  dressup_keep_dyncall__deps: ['$dynCall'],
  dressup_keep_dyncall: function() {},
});
