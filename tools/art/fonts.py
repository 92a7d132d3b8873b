def frames(): return []
def write_all(out): return []
