(0 collatj['`p vable a;--')
q'[it's]' nq'<x>' 
